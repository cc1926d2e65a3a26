#pragma once

#include <string>
#include <string_view>

namespace validacao {

// C3 check digit of a cheque number: mod 11 over its first six characters with weights
// 7, 6, 5, 4, 3, 2. Empty when there are fewer than six characters or one of them is not
// a digit.
std::string Digito_c3(std::string_view numero);

}  // namespace validacao
