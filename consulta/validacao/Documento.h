#pragma once

#include <string>
#include <string_view>

namespace validacao {

// Product that only takes a CNPJ ("6 - Jurídica Nacional").
inline constexpr std::string_view PRODUTO_SO_CNPJ = "6";

// CPF (11 digits) or CNPJ (14 digits) by its two mod-11 check digits, taken exactly as typed:
// punctuation or blanks make it false. Repeated digits ("00000000000") pass.
bool Valida_documento(std::string_view documento, std::string_view produto);

// A CPF/CNPJ as an operator pastes it from a paper or a page ("529.982.247-25",
// "11.444.777/0001-61"): the same without ".", "/", "-" and blanks. A text with no digit comes
// back unchanged, so punctuation alone is still refused instead of passing as no document.
std::string Limpa_documento(std::string_view documento);

}  // namespace validacao
