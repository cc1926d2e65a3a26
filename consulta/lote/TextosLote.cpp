/*
 * Builds the lot's texts that depend on counts and the one-character code of an item's result. The
 * closing message reuses the tally line, so both word the counts alike.
 */
#include "consulta/lote/TextosLote.h"

#include "consulta/lote/ItemLote.h"

namespace consulta {

QString Legenda_lote(int itens) {
    if (itens == 1) return QStringLiteral("&Lote [ 1 consulta ]");
    return QStringLiteral("&Lote [ %1 consultas ]").arg(itens);
}

QString Texto_contagem_lote(int ocorrencias, int falhas) {
    return QStringLiteral("%1 ocorrência(s) e %2 falha(s)").arg(ocorrencias).arg(falhas);
}

QString Texto_conclusao_lote(int ocorrencias, int falhas) {
    return QStringLiteral("Consulta do lote concluída.\n") + Texto_contagem_lote(ocorrencias, falhas);
}

QString Codigo_resultado(ResultadoItem resultado) {
    switch (resultado) {
    case ResultadoItem::Nada: return QStringLiteral("0");
    case ResultadoItem::Restricao: return QStringLiteral("1");
    case ResultadoItem::Falha: return QStringLiteral("9");
    // Falls out to an empty string, which keeps an item not yet queried apart from the "0" of one
    // that had nothing.
    case ResultadoItem::NaoConsultado: break;
    }
    return {};
}

}  // namespace consulta
