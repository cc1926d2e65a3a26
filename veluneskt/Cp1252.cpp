/*
 * Hands both conversions to the shared quiral routines, fixing '?' as the substitute when leaving
 * UTF-8.
 */
#include "veluneskt/Cp1252.h"

#include "shell/comum/Win1252.h"

namespace velune {

std::string para_cp1252(std::string_view utf8) { return quiral::utf8_para_win1252(utf8, '?'); }

std::string de_cp1252(std::string_view cp1252) { return quiral::win1252_para_utf8(cp1252); }

}  // namespace velune
