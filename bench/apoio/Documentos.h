// Documents for the benchmarks' lots and journals.
#pragma once

#include <string>

namespace bench {

// Valid CPFs, all different: nine digits from the counter and their two check digits.
inline std::string cpf(int n) {
    std::string d = std::to_string(100000000 + n).substr(0, 9);
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (std::size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * int(d.size() + 1 - i);
        const int resto = soma * 10 % 11;
        d.push_back(char('0' + (resto == 10 ? 0 : resto)));
    }
    return d;
}

}  // namespace bench
