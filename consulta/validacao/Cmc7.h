// The three mod-10 checks of a cheque's CMC-7 line.
#pragma once

#include <string_view>

namespace validacao {

struct ResultadoCmc7 {
    int verificacao_falha = 0;  // 0 when valid, else the first check that failed: 1, 2 or 3
    bool valido() const { return verificacao_falha == 0; }
    explicit operator bool() const { return valido(); }
};

// group 1: 8 digits, group 2: 10, group 3: 12. Check 1 covers group 1 digits 1-7 against
// group 3 digit 1, check 2 group 2 against group 1 digit 8, check 3 group 3 digits 2-11
// against its digit 12. A check fails on a non-digit, a missing character, or a sum of 0.
ResultadoCmc7 Valida_cmc7(std::string_view grupo1, std::string_view grupo2, std::string_view grupo3);

}  // namespace validacao
