/*
 * Gathers into one PedidoExclusao what MotorRegistro::exclui needs, for a cheque or for a PEFIN
 * debt. The look-up of active copies runs here, through the given transaction, so ativos shows
 * them as they were when the request was built, before the question is asked.
 */
#include "registro/PedidosExclusao.h"

#include "registro/InclusaoPefin.h"

namespace registro {

PedidoExclusao Pedido_exclusao_cheque(db::Transacao& transacao, const QString& cic, const AcessoBureau& acesso) {
    PedidoExclusao p;
    p.ativos = Cheques_ativos(transacao, cic);
    p.nenhum_selecionado = NENHUM_CHEQUE;
    p.pergunta = PERGUNTA_EXCLUSAO_CHEQUE;
    p.exportacao = "CancelamentoCheque";
    p.argumentos = Argumentos_CancelamentoCheque(cic, acesso);
    p.recusa = RECUSA_EXCLUSAO_CHEQUE;
    p.identificacao = {{"TIPO_REGISTRO", "C"}, {"CIC", cic.toStdString()}};
    return p;
}

PedidoExclusao Pedido_exclusao_pefin(db::Transacao& transacao, const QString& cic,
                                     const std::optional<QDate>& nascimento, const QString& nome,
                                     const AcessoBureau& acesso) {
    PedidoExclusao p;
    p.ativos = Pefin_ativos(transacao, cic, nascimento, nome);
    p.nenhum_selecionado = NENHUM_DEVEDOR;
    p.pergunta = PERGUNTA_EXCLUSAO_PEFIN;
    p.exportacao = "CancelamentoSPC";
    p.argumentos = Argumentos_CancelamentoSPC(cic, nome, nascimento, acesso);
    p.recusa = RECUSA_EXCLUSAO_PEFIN;
    // An empty birth date is noted as Data_zero(), the value the registration stores, so the note
    // can be compared with the row.
    p.identificacao = {{"TIPO_REGISTRO", "S"},
                       {"CIC", cic.toStdString()},
                       {"NOME", nome.toStdString()},
                       {"DT_NASCIMENTO", Data_bureau(Nascimento_ou_zero(nascimento))}};
    return p;
}

}  // namespace registro
