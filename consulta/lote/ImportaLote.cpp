#include "consulta/lote/ImportaLote.h"

#include "consulta/lote/LinhasArquivo.h"
#include "consulta/validacao/Documento.h"

namespace consulta {
namespace {

constexpr qsizetype largura_documento = 14;

}  // namespace

std::vector<QString> Le_arquivo_lote(const std::string& caminho) {
    std::vector<QString> documentos = Le_linhas_arquivo(caminho);
    for (QString& linha : documentos) linha = QStringView(linha).left(largura_documento).trimmed().toString();
    return documentos;
}

int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const QString& aviso)>& avisa) {
    return Importa_documentos(lote, documentos, produto, [&](const DocumentoInvalido& d) { avisa(d.aviso); });
}

int Importa_documentos(LoteDocumentos& lote, const std::vector<QString>& documentos, const QString& produto,
                       const std::function<void(const DocumentoInvalido&)>& avisa) {
    const std::string p = produto.toStdString();
    int acrescentados = 0, linha = 0;
    for (const QString& documento : documentos) {
        ++linha;
        if (documento.isEmpty()) continue;
        if (!validacao::Valida_documento(documento.toStdString(), p)) {
            avisa({linha, documento + sufixo_documento_invalido});
            continue;
        }
        if (lote.contem(documento)) continue;
        ItemDocumento item;
        item.dados.CIC = documento;
        lote.acrescenta(std::move(item));
        ++acrescentados;
    }
    return acrescentados;
}

QString Texto_documentos_invalidos(const std::vector<DocumentoInvalido>& invalidos, std::size_t maximo) {
    QStringList linhas;
    for (std::size_t i = 0; i < invalidos.size() && i < maximo; ++i)
        linhas << QStringLiteral("Linha %1: %2").arg(invalidos[i].linha).arg(invalidos[i].aviso);
    if (invalidos.size() > maximo)
        linhas << QStringLiteral("... e mais %1 linha(s) com documento inválido.").arg(invalidos.size() - maximo);
    return linhas.join(u'\n');
}

}  // namespace consulta
