// "Importa": a text file with one document per line, the CPF or CNPJ within the first 14
// characters (blanks around it allowed, the rest of the line ignored), or written with its
// punctuation at the start of the line ("529.982.247-25", "11.444.777/0001-61"), which is taken
// as its digits. Lines may end in CR LF or LF; the text may be UTF-8 or Windows-1252.
#pragma once

#include "consulta/lote/LinhasArquivo.h"
#include "consulta/lote/Lote.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace consulta {

// The document field of every line as written, trimmed (blank for a blank line): at most 14
// characters, or 18 for a document with its punctuation. Entry i is line i + 1. Throws quiral::Erro naming the file when it cannot be read or is not a
// text file of a sane size (Le_linhas_arquivo).
std::vector<QString> Le_arquivo_lote(const std::string& caminho);

struct ImportacaoDocumentos {
    int acrescentados = 0;
    std::vector<LinhaRecusada> invalidas;   // the document (shown safely) + sufixo_documento_invalido
    std::vector<LinhaRecusada> repetidas;   // "Documento repetido (linha N): pulado."
};

// The documents into the lot, by line (entry i of `documentos` is line i + 1): blanks skipped, an
// invalid one (the product's document rule) and a repeat skipped and told with their lines.
ImportacaoDocumentos Importa_linhas(LoteDocumentos& lote, const std::vector<QString>& documentos,
                                    const QString& produto);

// The same, each invalid document told to `avisa` with its warning text, repeats silently.
// Returns the count added.
int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const QString& aviso)>& avisa);

// Every invalid line in one warning ("Leitura"), one line each, "Linha 3: <aviso>"; past
// `maximo` lines the rest are counted, not listed, so the box stays on the screen.
QString Texto_documentos_invalidos(const std::vector<LinhaRecusada>& invalidos, std::size_t maximo = 20);
inline const QString titulo_leitura = QStringLiteral("Leitura");

}  // namespace consulta
