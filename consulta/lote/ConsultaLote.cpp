/*
 * Adapts a lot to the engine's run by giving it a count and two functions that build an item's
 * query and its journal row by index. The functions refer to the lot, and for cheques to param, so
 * these must outlive the returned ItensLote.
 */
#include "consulta/lote/ConsultaLote.h"

namespace consulta {

ItensLote Itens_do_lote(const LoteCheques& lote, const db::Param& param, const DadosBureau& bureau,
                        const QString& legenda) {
    return {lote.tamanho(),
            [&lote, &param, bureau, legenda](std::size_t n) { return Envio_cheque(param, bureau, legenda, lote[n].dados); },
            [&lote](std::size_t n) { return Jornal_cheque(lote[n].dados); }};
}

ItensLote Itens_do_lote(const LoteDocumentos& lote, const DadosBureau& bureau, const QString& legenda) {
    return {lote.tamanho(),
            [&lote, bureau, legenda](std::size_t n) { return Envio_documento(bureau, legenda, lote[n].dados); },
            [&lote](std::size_t n) { return Jornal_documento(lote[n].dados); }};
}

ResultadoItem Resultado_do_desfecho(const DesfechoItem& desfecho) {
    // Failure is tested first, so restricao counts only for an item that did not fail.
    if (desfecho.falhou()) return ResultadoItem::Falha;
    return desfecho.restricao ? ResultadoItem::Restricao : ResultadoItem::Nada;
}

}  // namespace consulta
