/*
 * Turns the lines of a text file into lot items. Le_arquivo_lote cuts each line down to its
 * document field, and Importa_linhas checks, deduplicates and appends them, collecting the refused
 * lines with their numbers. Both keep one entry per line, blank ones included, because the
 * position is what gives the line number.
 */
#include "consulta/lote/ImportaLote.h"

#include "consulta/entrada/CamposEntrada.h"
#include "consulta/validacao/Documento.h"

#include <unordered_map>

namespace consulta {
namespace {

constexpr qsizetype largura_documento = 14;
constexpr qsizetype largura_com_pontuacao = 18;   // "11.444.777/0001-61"

bool pontuacao(QChar c) { return c == u'.' || c == u'-' || c == u'/'; }

// A document written with its punctuation at the start of the line: the whole of it, even past
// the 14th character.
std::optional<QString> com_pontuacao(const QString& linha) {
    const QStringView texto = QStringView(linha).trimmed();
    qsizetype fim = 0;
    bool pontuado = false;
    // The scan may run one character past the limit, so that a run of 19 or more is told apart
    // from one of exactly 18 and refused.
    while (fim < texto.size() && fim <= largura_com_pontuacao && (texto[fim].isDigit() || pontuacao(texto[fim]))) {
        pontuado = pontuado || pontuacao(texto[fim]);
        ++fim;
    }
    // Plain digits carry no punctuation and fall back to the 14 character rule, as does a run
    // followed directly by other text, such as "529.982.247-25X".
    if (!pontuado || fim > largura_com_pontuacao || (fim < texto.size() && !texto[fim].isSpace())) return std::nullopt;
    return texto.left(fim).toString();
}

}  // namespace

std::vector<QString> Le_arquivo_lote(const std::string& caminho) {
    std::vector<QString> documentos = Le_linhas_arquivo(caminho);
    for (QString& linha : documentos) {
        if (auto pontuado = com_pontuacao(linha))
            linha = *pontuado;
        else
            linha = QStringView(linha).left(largura_documento).trimmed().toString();
    }
    return documentos;
}

ImportacaoDocumentos Importa_linhas(LoteDocumentos& lote, const std::vector<QString>& documentos,
                                    const QString& produto) {
    const std::string p = produto.toStdString();
    ImportacaoDocumentos r;
    std::unordered_map<QString, int> primeira_linha;
    int numero = 0;
    for (const QString& escrito : documentos) {
        // Counted before the blank test, so blank lines keep the numbering in step with the file.
        ++numero;
        if (escrito.isEmpty()) continue;
        const QString documento = Limpa_CIC(escrito);
        // Validity comes before the repeat check, so an invalid document is reported as invalid on
        // each line where it occurs.
        if (!validacao::Valida_documento(documento.toStdString(), p)) {
            r.invalidas.push_back({numero, Texto_visivel(escrito) + sufixo_documento_invalido});
            continue;
        }
        // try_emplace keeps the first line's number. A document already in the lot before the
        // import is noted too: its first line is refused without a number, and a later one names
        // that line.
        const auto [onde, novo] = primeira_linha.try_emplace(documento, numero);
        if (!novo || lote.contem(documento)) {
            r.repetidas.push_back(
                {numero, novo ? QStringLiteral("Documento repetido: pulado.")
                              : QStringLiteral("Documento repetido (linha %1): pulado.").arg(onde->second)});
            continue;
        }
        ItemDocumento item;
        item.dados.CIC = documento;
        lote.acrescenta(std::move(item));
        ++r.acrescentados;
    }
    return r;
}

int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const QString& aviso)>& avisa) {
    const ImportacaoDocumentos r = Importa_linhas(lote, documentos, produto);
    for (const LinhaRecusada& l : r.invalidas) avisa(l.mensagem);
    return r.acrescentados;
}

QString Texto_documentos_invalidos(const std::vector<LinhaRecusada>& invalidos, std::size_t maximo) {
    QStringList linhas;
    for (std::size_t i = 0; i < invalidos.size() && i < maximo; ++i)
        linhas << QStringLiteral("Linha %1: %2").arg(invalidos[i].numero).arg(invalidos[i].mensagem);
    // With 23 invalid lines and a maximum of 20, twenty are listed and the last line counts the
    // other 3.
    if (invalidos.size() > maximo)
        linhas << QStringLiteral("... e mais %1 linha(s) com documento inválido.").arg(invalidos.size() - maximo);
    return linhas.join(u'\n');
}

}  // namespace consulta
