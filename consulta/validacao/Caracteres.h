// Text helpers for values typed or read as UTF-8: positions are counted in characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace validacao {

// One view per character: a lead byte with the continuation bytes it announces. Malformed
// input never fails; a stray or surplus byte counts as a character of its own, so a digit
// followed by stray bytes is still one digit.
std::vector<std::string_view> Divide_caracteres(std::string_view texto);

std::size_t Conta_caracteres(std::string_view texto);

// Characters inicio to inicio+quantos-1 (0-based), shorter when the text ends first.
std::string Copia_caracteres(std::string_view texto, std::size_t inicio, std::size_t quantos);
std::string Copia_caracteres(const std::vector<std::string_view>& caracteres, std::size_t inicio,
                             std::size_t quantos);

// Drops leading and trailing blanks and control characters (everything up to ' ').
std::string_view Apara(std::string_view texto);

inline bool E_digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace validacao
