/*
 * Moves an entry record into its lot if no rule refuses it, returning nullopt on success or the
 * message and the field to focus. The checks run from the lot's state to repeats and then to the
 * fields, and the first refusal ends the call. The lot changes only after all of them pass.
 */
#include "consulta/lote/InclusaoLote.h"

namespace consulta {
namespace {

std::optional<RecusaInclusao> de_recusa(const std::optional<Recusa>& r) {
    if (!r) return std::nullopt;
    return RecusaInclusao{r->mensagem, r->campo};
}

// Where the cheque came from: its reader line, its typed line, or its number typed by hand.
CampoEntrada campo_do_cheque(const RegistroCheque& entrada) {
    if (!entrada.CMC7.isEmpty()) return CampoEntrada::CMC7;
    if (!entrada.CMC7_DIGITADO.isEmpty()) return CampoEntrada::CMC7_DIGITADO;
    return CampoEntrada::NUMERO;
}

}  // namespace

std::optional<RecusaInclusao> Inclui_cheque(LoteCheques& lote, RegistroCheque& entrada, const QDate& hoje,
                                            const std::function<bool()>& aceita_repetido) {
    if (lote.consultado()) return RecusaInclusao{texto_lote_consultado, std::nullopt};
    // Tested before the question about the document, so nobody is asked to accept a cheque that
    // would be refused anyway.
    if (lote.contem_identidade(Identidade_cheque(entrada))) return RecusaInclusao{texto_cheque_repetido, campo_do_cheque(entrada)};
    // The callback runs only when the document is already in the lot.
    if (lote.contem(entrada.CIC) && !aceita_repetido()) {
        entrada.limpa();
        return RecusaInclusao{texto_inclusao_cancelada, CampoEntrada::CIC};
    }
    if (auto r = de_recusa(Verifica_campos(entrada, hoje))) return r;
    ItemCheque item;
    // Copied after the checks, since they may fill in an empty due date, and before limpa empties
    // the entry.
    item.dados = entrada;
    lote.acrescenta(std::move(item));
    entrada.limpa();
    return std::nullopt;
}

std::optional<RecusaInclusao> Inclui_documento(LoteDocumentos& lote, RegistroDocumento& entrada,
                                               const QString& produto) {
    if (lote.consultado()) return RecusaInclusao{texto_lote_consultado, std::nullopt};
    if (lote.contem(entrada.CIC)) return RecusaInclusao{texto_cic_repetido, CampoEntrada::CIC};
    if (auto r = de_recusa(Verifica_campos(entrada, produto))) return r;
    ItemDocumento item;
    item.dados = entrada;
    lote.acrescenta(std::move(item));
    entrada.limpa();
    return std::nullopt;
}

std::optional<QString> Recusa_execucao(bool consultado, bool vazio) {
    // A consulted lot gets this message even if it is also empty.
    if (consultado) return texto_lote_consultado;
    if (vazio) return texto_lote_vazio;
    return std::nullopt;
}

}  // namespace consulta
