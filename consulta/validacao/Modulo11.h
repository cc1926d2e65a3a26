// The mod-11 check digit shared by CPF, CNPJ and the cheque number's C3.
#pragma once

#include <initializer_list>
#include <string_view>

namespace validacao {

// digitos must hold at least as many decimal digits as there are weights.
// r = S mod 11, d = 11 - r; 10 and 11 give '0'.
inline char Digito_modulo11(std::string_view digitos, std::initializer_list<int> pesos) {
    int soma = 0;
    std::size_t i = 0;
    for (int peso : pesos) soma += (digitos[i++] - '0') * peso;
    const int d = 11 - soma % 11;
    return d >= 10 ? '0' : static_cast<char>('0' + d);
}

}  // namespace validacao
