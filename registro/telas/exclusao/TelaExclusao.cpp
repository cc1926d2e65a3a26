/*
 * Runs the confirm and close buttons for both exclusion screens. A confirm passes through
 * ChamadaRegistro to Exclui, which takes the derived screen's request, has the engine cancel it
 * and reports the outcome. The derived constructor must call liga_botoes, which creates chamada_.
 */
#include "registro/telas/exclusao/TelaExclusao.h"

#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace registro {

TelaExclusao::TelaExclusao(const nucleo::ContextoTela& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    // Closing frees the screen, which is why closeEvent must hold it back during a call.
    setAttribute(Qt::WA_DeleteOnClose);
}

TelaExclusao::~TelaExclusao() = default;

void TelaExclusao::liga_botoes(QAbstractButton* confirma, QAbstractButton* saida) {
    connect(confirma, &QAbstractButton::clicked, this, &TelaExclusao::sb_confirmaClick);
    connect(saida, &QAbstractButton::clicked, this, &TelaExclusao::sb_saidaClick);
    quiral::liga_tecla(this, Qt::Key_F1, confirma);
    quiral::liga_tecla(this, Qt::Key_F2, saida);
    quiral::instala_enter_proximo(this);
    chamada_ = new ChamadaRegistro(this, contexto_);
}

AcessoBureau TelaExclusao::Acesso() const {
    return contexto_.sessao_ativa().bureau;
}

db::Transacao& TelaExclusao::Transacao() const { return contexto_.dm.IBT_sorvaneconsulta(); }

void TelaExclusao::sb_confirmaClick() {
    chamada_->executa([this] { quiral::executa_acao(this, [this] { Exclui(); }); });
}

void TelaExclusao::sb_saidaClick() {
    quiral::fecha_tela(this);
}

void TelaExclusao::closeEvent(QCloseEvent* evento) {
    // The cancellation under way is not cut: the screen closes once its answer is handled.
    if (chamada_ && chamada_->adia_fechamento(evento)) return;
    QWidget::closeEvent(evento);
}

void TelaExclusao::Exclui() {
    PedidoExclusao pedido = Prepara();
    MotorRegistro& motor = chamada_->motor();
    // Set here for both screens; this user is recorded on the cancelled row.
    pedido.cod_usuario = contexto_.sessao_ativa().operador.cod_usuario;
    ChamadaRegistro::Acompanhamento acompanhamento(*chamada_, mostra_lista);
    const DesfechoRegistro desfecho = motor.exclui(pedido, acompanhamento);
    // The fields are settled before the message, so the operator reads it over the form's final
    // state.
    Apos_desfecho(desfecho.fim);
    Mostra_desfecho(desfecho);
}

}  // namespace registro
