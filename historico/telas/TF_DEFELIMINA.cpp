/*
 * Lets the user choose a product, a period and a result, asks for confirmation and purges the
 * matching history through Elimina_historico. The confirm button goes through executa_acao to
 * Confirma, which reads the controls into a filter only after the user has agreed. Success and
 * failure each end in a message.
 */
#include "historico/telas/TF_DEFELIMINA.h"

#include "ui_TF_DEFELIMINA.h"

#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"


namespace historico {

TF_DEFELIMINA::TF_DEFELIMINA(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_DEFELIMINA>()) {
    ui_->setupUi(this);
    // The widget deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    ui_->cb_consulta->addItems(Itens_consulta());
    ui_->cb_consulta->setCurrentIndex(0);
    // Both dates start at today by the context's clock, so an untouched period covers a single
    // day.
    const QDate hoje = contexto_.relogio.hoje();
    ui_->dtp_inicio->setDate(hoje);
    ui_->dtp_final->setDate(hoje);
    rg_resultado_ = std::make_unique<quiral::GrupoOpcoes>(ui_->rg_resultado, Itens_resultado_eliminacao());

    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &TF_DEFELIMINA::sb_confirmaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, [this] { quiral::fecha_tela(this); });
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::liga_tecla(this, Qt::Key_F2, ui_->sb_saida);
    quiral::liga_tecla(this, Qt::Key_Escape, ui_->sb_saida);
    quiral::instala_enter_proximo(this);
}

TF_DEFELIMINA::~TF_DEFELIMINA() = default;

FiltroEliminacao TF_DEFELIMINA::filtro() const {
    FiltroEliminacao f;
    // A combo box with nothing selected returns -1, which becomes 0, no product condition.
    f.consulta = std::max(0, ui_->cb_consulta->currentIndex());
    f.inicio = ui_->dtp_inicio->date();
    f.fim = ui_->dtp_final->date();
    // The position is cast straight to the enum, so the group's items must keep the order of
    // ResultadoFiltro: position 2 is com_registro.
    f.resultado = static_cast<ResultadoFiltro>(rg_resultado_->marcada());
    return f;
}

void TF_DEFELIMINA::sb_confirmaClick() {
    quiral::executa_acao(this, [this] { Confirma(); });
}

void TF_DEFELIMINA::Confirma() {
    ui_->sb_confirma->setFocus();   // a date being typed is taken before the purge
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_ELIMINACAO)) return;
    try {
        Elimina_historico(contexto_.dm.IBT_sorvaneconsulta(), filtro());
    } catch (const ErroEliminacao& erro) {
        quiral::Mensagem::erro(quiral::titulo_transacao, MSG_FALHA_ELIMINACAO);
        // Thrown on after the general message so that executa_acao receives the database's own
        // text.
        throw quiral::Erro(erro.what());
    }
    quiral::Mensagem::aviso(quiral::titulo_transacao, MSG_ELIMINADO);
}

namespace {
// Initialising this constant is what registers the screen under its name, together with the
// function that creates it.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_DEFELIMINA", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_DEFELIMINA(c, pai); },
                     nucleo::ExibicaoTela::Filha});
}  // namespace

}  // namespace historico
