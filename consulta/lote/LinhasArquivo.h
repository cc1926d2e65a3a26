// Lot files as text: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252; lines end in
// LF or CR LF (a last line without an end counts). A file that is not text, or too big for a
// lot, is refused whole before anything is taken from it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace consulta {

// A line of a lot file that was not taken, and why.
struct LinhaRecusada {
    int numero;        // 1 for the first line of the file
    QString mensagem;
    bool operator==(const LinhaRecusada&) const = default;
};

// Limits of a lot file: a million cheque lines fit well within them.
inline constexpr std::int64_t tamanho_maximo_arquivo_lote = 64ll * 1024 * 1024;
inline constexpr qsizetype tamanho_maximo_linha_lote = 4096;

// Throws quiral::Erro naming the file when it cannot be opened or read, is bigger than
// tamanho_maximo_arquivo_lote (a device without end included), is not text (a NUL or another
// control character, UTF-16) or has a line longer than tamanho_maximo_linha_lote.
std::vector<QString> Le_linhas_arquivo(const std::string& caminho);

// A text from a file as it may be shown on a terminal or in a box: control and other invisible
// characters become '?', and a long text is cut with "...".
QString Texto_visivel(const QString& texto, qsizetype maximo = 40);

}  // namespace consulta
