// "Importa": a text file with one document per line, the CPF or CNPJ within the first 14
// characters (blanks around it allowed, the rest of the line ignored). Lines may end in CR LF or
// LF; the text may be UTF-8 or Windows-1252.
#pragma once

#include "consulta/lote/Lote.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace consulta {

// The document field of every line, trimmed (blank for a blank line). Throws quiral::Erro naming
// the file when it cannot be opened or read.
std::vector<QString> Le_arquivo_lote(const std::string& caminho);

// The documents into the lot: blanks skipped, an invalid one (the product's document rule) told
// to `avisa` with its warning text and skipped, a repeat skipped silently. Returns the count added.
int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const QString& aviso)>& avisa);

// The same, each invalid document told with its line (1 for the first; `documentos` holds one
// entry per line, as Le_arquivo_lote gives them).
struct DocumentoInvalido {
    int linha;
    QString aviso;
    bool operator==(const DocumentoInvalido&) const = default;
};
int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const DocumentoInvalido&)>& avisa);

// Every invalid line in one warning ("Leitura"), one line each, "Linha 3: <aviso>"; past
// `maximo` lines the rest are counted, not listed, so the box stays on the screen.
QString Texto_documentos_invalidos(const std::vector<DocumentoInvalido>& invalidos, std::size_t maximo = 20);
inline const QString titulo_leitura = QStringLiteral("Leitura");

}  // namespace consulta
