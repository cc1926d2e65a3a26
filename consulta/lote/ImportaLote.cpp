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
    const std::string p = produto.toStdString();
    int acrescentados = 0;
    for (const QString& documento : documentos) {
        if (documento.isEmpty()) continue;
        if (!validacao::Valida_documento(documento.toStdString(), p)) {
            avisa(documento + sufixo_documento_invalido);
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

}  // namespace consulta
