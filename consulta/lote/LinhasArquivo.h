// Lot files as text: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252; lines end in
// LF or CR LF (a last line without an end counts).
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace consulta {

// Throws quiral::Erro naming the file when it cannot be opened or read, or is not text
// (TextoArquivo.h): then no line at all is returned.
std::vector<QString> Le_linhas_arquivo(const std::string& caminho);

}  // namespace consulta
