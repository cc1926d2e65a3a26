// A lot handed to the engine's run: its items in the lot's current order, and each outcome
// written back to its item.
#pragma once

#include "consulta/lote/Lote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/motor/EnvioRegistro.h"
#include "consulta/motor/ExecucaoLote.h"

namespace consulta {

// The cheque lot: each item a cheque query for bureau.produto, or by value in the parametrised mode.
ItensLote Itens_do_lote(const LoteCheques& lote, const db::Param& param, const DadosBureau& bureau,
                        const QString& legenda);
// The document lot: each item a document query for bureau.produto with its own phone, plate and UF.
ItensLote Itens_do_lote(const LoteDocumentos& lote, const DadosBureau& bureau, const QString& legenda);

ResultadoItem Resultado_do_desfecho(const DesfechoItem& desfecho);

inline void Registra_desfecho(LoteBase& lote, std::size_t linha, const DesfechoItem& desfecho) {
    lote.define_resultado(linha, Resultado_do_desfecho(desfecho), desfecho.arquivo);
}

// The same, with the document's answer from before this run beside it.
inline void Registra_desfecho(LoteBase& lote, std::size_t linha, const DesfechoItem& desfecho,
                              ResultadoAnterior& anteriores) {
    lote.define_anterior(linha, anteriores.do_item(lote.cic(linha), desfecho));
    Registra_desfecho(lote, linha, desfecho);
}

}  // namespace consulta
