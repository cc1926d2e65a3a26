#pragma once

#include <string_view>

namespace validacao {

// Product that only takes a CNPJ ("6 - Jurídica Nacional").
inline constexpr std::string_view PRODUTO_SO_CNPJ = "6";

// CPF (11 digits) or CNPJ (14 digits) by its two mod-11 check digits, taken exactly as typed:
// punctuation or blanks make it false. Repeated digits ("00000000000") pass.
bool Valida_documento(std::string_view documento, std::string_view produto);

}  // namespace validacao
