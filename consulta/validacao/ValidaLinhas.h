// Bulk check of documents and CMC-7 lines, one per input line, for the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace validacao {

// The verdict for one line (its line end already removed): "OK" or the field rule's message.
// 34 characters: a reader line; 32 with dots at positions 9 and 20: a typed line; anything
// else: a CPF/CNPJ exactly as typed, checked under the given product code.
std::string Valida_linha(std::string_view linha, std::string_view produto);

// Reads UTF-8 lines (LF or CR LF) and writes one verdict line each.
// Returns 0 when every line was accepted, 1 when any was refused, 2 on a read error.
int executa_valida(std::istream& entrada, std::ostream& saida, const std::string& produto = "1");

}  // namespace validacao
