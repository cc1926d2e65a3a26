/*
 * Shows one login at a time and moves between browsing, inserting and editing. Buttons and
 * function keys lead to the same click handlers, which run the private actions inside
 * executa_acao; an action stops early by throwing. Mostra is the way back to browsing: it rereads
 * a record from the database, fills the boxes and registro_, and resets the mode. Saving goes from
 * the boxes through Registro_digitado and Confere_login to Grava_login, and then to Mostra with
 * the resulting code.
 */
#include "seguranca/login/TF_LOGIN.h"

#include "seguranca/login/TF_PSQLOGIN.h"
#include "ui_TF_LOGIN.h"

#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

#include <QApplication>

namespace seguranca {

namespace {

const QString MSG_FALHA_GRAVACAO = QStringLiteral("Problemas na gravação do login.");

// A database failure is told in its own box before the error itself ends the action.
template <class Trabalho>
void grava_ou_avisa(Trabalho&& trabalho) {
    try {
        trabalho();
    } catch (const db::ErroBanco& erro) {
        quiral::Mensagem::erro(quiral::titulo_transacao, MSG_FALHA_GRAVACAO);
        // Throwing again keeps the caller from reaching its Mostra, so after a failed save the
        // typed values and the edit mode stay as they were.
        throw quiral::Erro(erro.what());
    }
}

}  // namespace

TF_LOGIN::TF_LOGIN(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai),
      contexto_(contexto),
      v_consulta_(contexto.direitos.consulta),
      v_inclusao_(contexto.direitos.inclusao),
      v_alteracao_(contexto.direitos.alteracao),
      v_exclusao_(contexto.direitos.exclusao),
      ui_(std::make_unique<Ui::TF_LOGIN>()) {
    ui_->setupUi(this);
    // Closing the window deletes it, so it must be created with new, as the factory at the end
    // does.
    setAttribute(Qt::WA_DeleteOnClose);

    // textEdited reports typing only, not setText or clear, so Mostra and Novo can fill or empty
    // the boxes without starting an edit.
    for (QLineEdit* campo : {ui_->ed_login, ui_->ed_senha, ui_->ed_nome_usuario})
        connect(campo, &QLineEdit::textEdited, this, [this] { Inicia_edicao(); });
    connect(ui_->sb_novo, &QAbstractButton::clicked, this, &TF_LOGIN::sb_novoClick);
    connect(ui_->sb_exclui, &QAbstractButton::clicked, this, &TF_LOGIN::sb_excluiClick);
    connect(ui_->sb_consulta, &QAbstractButton::clicked, this, &TF_LOGIN::sb_consultaClick);
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QWidget::close);
    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &TF_LOGIN::sb_confirmaClick);
    connect(ui_->sb_cancela, &QAbstractButton::clicked, this, &TF_LOGIN::sb_cancelaClick);
    // One key, the button of the mode shown; none while the search dialog is up, so the
    // screen never closes under it.
    const auto tecla = [this](Qt::Key k, QAbstractButton* navegando, QAbstractButton* editando) {
        quiral::liga_tecla(this, k, [this, navegando, editando] {
            if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()) return;
            if (QAbstractButton* botao = modo_ == Modo::Navegacao ? navegando : editando) botao->click();
        });
    };
    // F1 clicks sb_novo while browsing and sb_confirma in the other two modes. A nullptr in the
    // last place leaves the key without effect there, so F3, F4 and Esc do nothing while a record
    // is being typed.
    tecla(Qt::Key_F1, ui_->sb_novo, ui_->sb_confirma);
    tecla(Qt::Key_F2, ui_->sb_exclui, ui_->sb_cancela);
    tecla(Qt::Key_F3, ui_->sb_consulta, nullptr);
    tecla(Qt::Key_F4, ui_->sb_saida, nullptr);
    tecla(Qt::Key_Escape, ui_->sb_saida, nullptr);
    quiral::instala_enter_proximo(this);

    Mostra(Menor_cod_login(contexto_.dm.IBT_sorvaneconsulta()));
}

// Defined here because unique_ptr needs the complete Ui::TF_LOGIN to delete it, and the header
// only declares that class.
TF_LOGIN::~TF_LOGIN() = default;

void TF_LOGIN::sb_novoClick() { quiral::executa_acao(this, [this] { Novo(); }); }
void TF_LOGIN::sb_excluiClick() { quiral::executa_acao(this, [this] { Exclui(); }); }
void TF_LOGIN::sb_consultaClick() { quiral::executa_acao(this, [this] { Consulta(); }); }
void TF_LOGIN::sb_confirmaClick() { quiral::executa_acao(this, [this] { Confirma(); }); }
void TF_LOGIN::sb_cancelaClick() { quiral::executa_acao(this, [this] { Cancela(); }); }

// The code comes by value, so callers may pass the one in registro_ although registro_ is emptied
// first. With no code, or a code whose row is gone, the boxes are cleared and registro_ stays
// empty.
void TF_LOGIN::Mostra(std::optional<int> cod_login) {
    registro_.reset();
    if (cod_login) registro_ = Le_login(contexto_.dm.IBT_sorvaneconsulta(), *cod_login);
    const RegistroLogin vazio;
    const RegistroLogin& r = registro_ ? *registro_ : vazio;
    ui_->ed_cod_login->setText(registro_ ? QString::number(r.COD_LOGIN) : QString());
    ui_->ed_login->setText(QString::fromStdString(r.LOGIN));
    ui_->ed_senha->setText(QString::fromStdString(r.SENHA));
    ui_->ed_nome_usuario->setText(QString::fromStdString(r.NOME_USUARIO));
    // This comes after registro_ is settled, because Muda_modo reads it to decide whether the
    // boxes accept typing.
    Muda_modo(Modo::Navegacao);
}

void TF_LOGIN::Muda_modo(Modo modo) {
    modo_ = modo;
    const bool navegando = modo == Modo::Navegacao;
    for (QWidget* botao : {ui_->sb_novo, ui_->sb_exclui, ui_->sb_consulta, ui_->sb_saida}) botao->setVisible(navegando);
    for (QWidget* botao : {ui_->sb_confirma, ui_->sb_cancela}) botao->setVisible(!navegando);
    // With nothing on screen there is nothing to edit until "Novo".
    const bool editavel = !navegando || registro_.has_value();
    for (QLineEdit* campo : {ui_->ed_login, ui_->ed_senha, ui_->ed_nome_usuario}) campo->setReadOnly(!editavel);
}

// The first keystroke into the shown record starts editing it, if the operator may.
void TF_LOGIN::Inicia_edicao() {
    // Only the first keystroke has work to do; the following ones find the mode already changed.
    if (modo_ != Modo::Navegacao) return;
    if (v_alteracao_) {
        Muda_modo(Modo::Edicao);
        return;
    }
    // The box is noted before Mostra puts back the stored text over the refused keystroke. The
    // refusal needs its own executa_acao because textEdited does not arrive through a button
    // handler.
    QWidget* campo = focusWidget();
    Mostra(registro_ ? std::optional<int>(registro_->COD_LOGIN) : std::nullopt);
    quiral::executa_acao(this, [campo] { quiral::recusa(campo, QStringLiteral("Usuário sem permissão para alterar.")); });
}

// registro_ is left alone, so Cancela can bring back the record that was on screen before.
void TF_LOGIN::Novo() {
    if (!v_inclusao_) throw quiral::Erro("Usuário sem permissão para incluir.");
    for (QLineEdit* campo : {ui_->ed_cod_login, ui_->ed_login, ui_->ed_senha, ui_->ed_nome_usuario}) campo->clear();
    Muda_modo(Modo::Insercao);
    ui_->ed_login->setFocus();
}

RegistroLogin TF_LOGIN::Registro_digitado() const {
    RegistroLogin r;
    // While inserting, registro_ may still hold the earlier record. With login 5 shown before
    // Novo, the mode test leaves the code at 0, and Grava_login inserts instead of overwriting 5.
    if (modo_ == Modo::Edicao && registro_) r.COD_LOGIN = registro_->COD_LOGIN;
    r.LOGIN = ui_->ed_login->text().toStdString();
    r.SENHA = ui_->ed_senha->text().toStdString();
    r.NOME_USUARIO = ui_->ed_nome_usuario->text().toStdString();
    return r;
}

QLineEdit* TF_LOGIN::Campo(CampoLogin campo) const {
    switch (campo) {
        case CampoLogin::Login: return ui_->ed_login;
        case CampoLogin::Senha: return ui_->ed_senha;
        case CampoLogin::NomeUsuario: break;
    }
    return ui_->ed_nome_usuario;
}

void TF_LOGIN::Confirma() {
    ui_->sb_confirma->setFocus();
    RegistroLogin registro = Registro_digitado();
    // The flow counts on recusa not returning: a record that fails a check must not reach the
    // question or the save.
    if (const auto falha = Confere_login(registro)) quiral::recusa(Campo(falha->campo), falha->mensagem);
    if (!quiral::Mensagem::pergunta(QStringLiteral("Deseja efetivar o cadastro deste login ?"))) return;
    grava_ou_avisa([&] { Grava_login(contexto_.dm.IBT_sorvaneconsulta(), registro); });
    // Grava_login has put the final code into registro, so a new login appears with the code it
    // was given.
    Mostra(registro.COD_LOGIN);
}

void TF_LOGIN::Cancela() {
    if (!quiral::Mensagem::pergunta(QStringLiteral("Deseja abandonar as alterações realizadas ?"))) return;
    Mostra(registro_ ? std::optional<int>(registro_->COD_LOGIN) : std::nullopt);
}

void TF_LOGIN::Exclui() {
    if (!v_exclusao_) throw quiral::Erro("Usuário sem permissão para excluir.");
    if (!registro_) return;
    if (!quiral::Mensagem::pergunta(QStringLiteral("Deseja realmente excluir este login ?"))) return;
    db::Transacao& transacao = contexto_.dm.IBT_sorvaneconsulta();
    // registro_ still holds the deleted record here; the Mostra below replaces it with the lowest
    // one left, or with empty boxes.
    grava_ou_avisa([&] { Exclui_login(transacao, registro_->COD_LOGIN); });
    Mostra(Menor_cod_login(transacao));
}

void TF_LOGIN::Consulta() {
    if (!v_consulta_) throw quiral::Erro("Usuário sem permissão para consultar.");
    TF_PSQLOGIN psqlogin(contexto_.dm.IBT_sorvaneconsulta(), this);
    psqlogin.exec();
    // Closing the dialog without a choice leaves the current record on screen and does not reread
    // it.
    if (const auto escolhido = psqlogin.codigo_escolhido()) Mostra(*escolhido);
}

namespace {
// The constant exists for its initializer, which registers the factory at program start-up under
// the name callers look up.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_LOGIN", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_LOGIN(c, pai); },
                nucleo::ExibicaoTela::Avulsa});
}  // namespace

}  // namespace seguranca
