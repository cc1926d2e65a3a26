/*
 * Shows the users one at a time and edits them in place. usuarios_ is the list loaded when the
 * screen opens, atual_ the position in it, and registro_ the working copy that the fields are
 * filled from. An edit begins with Novo or with a change of a field, works on registro_ alone, and
 * reaches the list only after Confirma has written it; Cancela copies the list entry back. Button
 * actions run inside executa_acao, so a refusal thrown halfway skips the rest of the method.
 */
#include "seguranca/usuarios/TF_USUARIO.h"

#include "ui_TF_USUARIO.h"

#include "seguranca/CaixaMaiuscula.h"
#include "seguranca/usuarios/CadastroPerfis.h"
#include "seguranca/usuarios/GravacaoAvisada.h"
#include "seguranca/usuarios/DireitosCadastro.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"

namespace seguranca {

TF_USUARIO::TF_USUARIO(const nucleo::ContextoTela& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), ui_(std::make_unique<Ui::TF_USUARIO>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Forca_maiusculas(ui_->ed_nome);
    for (const auto& p : Le_perfis(transacao())) ui_->cb_perfil->addItem(p.descricao, p.cod_perfil);

    // textEdited comes only from typing, not from setText, so mostra() can fill the field without
    // beginning an edit. When the edit is refused, registro_ is still untouched and mostra() puts
    // the old name back.
    connect(ui_->ed_nome, &QLineEdit::textEdited, this, [this] {
        if (!editando_ && !inicia_alteracao()) mostra();
    });
    connect(ui_->cb_perfil, &QComboBox::activated, this, [this] {
        if (!editando_ && !inicia_alteracao()) mostra();
    });
    // clicked arrives after the box has toggled, so marcada is already the new state. mostra()
    // leaves this box alone, hence a refusal must undo the tick here.
    connect(ui_->ck_senha, &QAbstractButton::clicked, this, [this](bool marcada) {
        if (!editando_ && !inicia_alteracao()) ui_->ck_senha->setChecked(!marcada);
    });

    const auto acao = [this](void (TF_USUARIO::*metodo)()) {
        return [this, metodo] { quiral::executa_acao(this, [this, metodo] { (this->*metodo)(); }); };
    };
    connect(ui_->sb_novo, &QAbstractButton::clicked, this, acao(&TF_USUARIO::Novo));
    connect(ui_->sb_exclui, &QAbstractButton::clicked, this, acao(&TF_USUARIO::Exclui));
    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, acao(&TF_USUARIO::Confirma));
    connect(ui_->sb_cancela, &QAbstractButton::clicked, this, acao(&TF_USUARIO::Cancela));
    connect(ui_->sb_saida, &QAbstractButton::clicked, this, &QWidget::close);
    connect(ui_->sb_primeiro, &QAbstractButton::clicked, this, [this] { Navega(0); });
    connect(ui_->sb_anterior, &QAbstractButton::clicked, this, [this] { Navega(atual_ - 1); });
    connect(ui_->sb_proximo, &QAbstractButton::clicked, this, [this] { Navega(atual_ + 1); });
    connect(ui_->sb_ultimo, &QAbstractButton::clicked, this, [this] { Navega(int(usuarios_.size()) - 1); });

    // The first two keys change meaning with the mode; the hidden button is never pressed.
    quiral::liga_tecla(this, Qt::Key_F1, [this] { (editando_ ? ui_->sb_confirma : ui_->sb_novo)->click(); });
    quiral::liga_tecla(this, Qt::Key_F2, [this] { (editando_ ? ui_->sb_cancela : ui_->sb_exclui)->click(); });
    quiral::liga_tecla(this, Qt::Key_F3, ui_->sb_saida);
    quiral::liga_tecla(this, Qt::Key_F4, ui_->sb_primeiro);
    quiral::liga_tecla(this, Qt::Key_F5, ui_->sb_anterior);
    quiral::liga_tecla(this, Qt::Key_F6, ui_->sb_proximo);
    quiral::liga_tecla(this, Qt::Key_F7, ui_->sb_ultimo);
    quiral::instala_enter_proximo(this);

    usuarios_ = Le_usuarios(transacao());
    Navega(0);
}

// Defined here because unique_ptr needs the complete Ui::TF_USUARIO to delete it, and the header
// only declares that class.
TF_USUARIO::~TF_USUARIO() = default;

db::Transacao& TF_USUARIO::transacao() { return contexto_.dm.IBT_sorvaneconsulta(); }

// Positions outside the list stop at its ends: with 3 users, "next" from position 2 asks for 3 and
// stays at 2. The empty list must leave first, as clamp would get an upper limit of -1 below its
// lower limit of 0.
void TF_USUARIO::Navega(int posicao) {
    if (editando_ || usuarios_.empty()) return;
    atual_ = std::clamp(posicao, 0, int(usuarios_.size()) - 1);
    registro_ = usuarios_[std::size_t(atual_)];
    mostra();
}

void TF_USUARIO::mostra() {
    const QSignalBlocker b1(ui_->ed_nome), b2(ui_->cb_perfil);
    // A new user counts even when the list is empty and atual_ is still -1.
    const bool ha_usuario = editando_ || atual_ >= 0;
    ui_->ed_codigo->setText(ha_usuario ? QString::number(registro_.cod_usuario) : QString());
    ui_->ed_nome->setText(registro_.nome);
    ui_->cb_perfil->setCurrentIndex(registro_.cod_perfil ? ui_->cb_perfil->findData(*registro_.cod_perfil) : -1);
    mostra_status();
    ui_->ed_nome->setEnabled(ha_usuario);
    ui_->cb_perfil->setEnabled(ha_usuario);
    ui_->ck_senha->setEnabled(ha_usuario);
    atualiza_modo();
}

void TF_USUARIO::mostra_status() {
    ui_->lb_status->setText(registro_.esta_cancelado()
                                ? QStringLiteral(" Usuário cancelado em ") + registro_.dt_cancelamento.toString("dd/MM/yyyy")
                                : QString());
}

void TF_USUARIO::atualiza_modo() {
    for (auto* b : {ui_->sb_novo, ui_->sb_exclui, ui_->sb_saida}) b->setVisible(!editando_);
    for (auto* b : {ui_->sb_confirma, ui_->sb_cancela}) b->setVisible(editando_);
    for (auto* b : {ui_->sb_primeiro, ui_->sb_anterior, ui_->sb_proximo, ui_->sb_ultimo}) b->setEnabled(!editando_);
}

std::optional<int> TF_USUARIO::perfil_escolhido() const {
    // Without this test an empty choice would turn into profile 0, since toInt() of an invalid
    // value gives 0.
    if (ui_->cb_perfil->currentIndex() < 0) return std::nullopt;
    return ui_->cb_perfil->currentData().toInt();
}

// Runs after the field has already changed. Right and reactivation are settled before registro_ is
// touched, because a caller that gets false redraws from registro_ to undo the change.
bool TF_USUARIO::inicia_alteracao() {
    if (atual_ < 0) return false;
    if (!quiral::executa_acao(this, [this] { Verifica_direito(contexto_.direitos, Operacao::Alteracao); }))
        return false;
    if (registro_.esta_cancelado() && !quiral::Mensagem::pergunta(MSG_PERGUNTA_REATIVA)) return false;
    // The edit is taken as it stands on screen: the change that began it stays.
    registro_.nome = ui_->ed_nome->text();
    registro_.cod_perfil = perfil_escolhido();
    Reativa(registro_);
    editando_ = true;
    mostra_status();   // the fields are left alone, so typing goes on where it was
    atualiza_modo();
    return true;
}

// The right is checked before anything changes. atual_ stays on the user that was on screen, which
// is where Cancela returns.
void TF_USUARIO::Novo() {
    Verifica_direito(contexto_.direitos, Operacao::Inclusao);
    Usuario novo;
    novo.cod_usuario = Proximo_codigo_usuario(transacao());
    novo.dt_inclusao = contexto_.relogio.hoje();
    registro_ = novo;
    editando_ = novo_ = true;
    mostra();
    ui_->ed_nome->setFocus();
}

void TF_USUARIO::Confirma() {
    // F1 leaves the focus in the field being typed in; moving it ends that editing before the
    // values are read.
    ui_->sb_confirma->setFocus();
    registro_.nome = ui_->ed_nome->text().trimmed();
    registro_.cod_perfil = perfil_escolhido();
    registro_.limpa_senha = ui_->ck_senha->isChecked();
    registro_.dt_atualizacao = contexto_.relogio.hoje();
    try {
        Valida_usuario(transacao(), registro_);
    } catch (const quiral::Erro& erro) {
        quiral::recusa(ui_->ed_nome, erro.texto());
    }
    // A failed write leaves by exception, so the lines below run only after success. Until then
    // editando_ and registro_ stay as they are, and Confirma can be tried again.
    Grava_avisando(MSG_FALHA_GRAVACAO_USUARIO, [this] { Grava_usuario(transacao(), registro_, novo_); });
    // The request holds for one write. Left set in the list, it would be repeated by Exclui, which
    // writes the stored copy without looking at the box.
    registro_.limpa_senha = false;
    if (novo_) {
        usuarios_.push_back(registro_);
        atual_ = int(usuarios_.size()) - 1;
    } else {
        usuarios_[std::size_t(atual_)] = registro_;
    }
    // Both flags fall before mostra(), which chooses the buttons by editando_.
    editando_ = novo_ = false;
    mostra();
}

void TF_USUARIO::Cancela() {
    editando_ = novo_ = false;
    if (atual_ >= 0) registro_ = usuarios_[std::size_t(atual_)];
    else registro_ = Usuario{};
    mostra();
}

void TF_USUARIO::Exclui() {
    Verifica_direito(contexto_.direitos, Operacao::Exclusao);
    if (atual_ < 0) return;
    Usuario cancelado = usuarios_[std::size_t(atual_)];
    // Marks a copy, so "No" or a failed write leaves list and screen unchanged. A user already
    // cancelled is refused here, before the question appears. The namespace is needed because the
    // member Cancela hides the free function.
    seguranca::Cancela(cancelado, contexto_.relogio.hoje());
    if (!quiral::Mensagem::pergunta(MSG_PERGUNTA_EXCLUI_USUARIO, quiral::titulo_atencao, quiral::Botao::Nao)) return;
    Grava_avisando(MSG_FALHA_GRAVACAO_USUARIO, [&] { Grava_usuario(transacao(), cancelado, false); });
    usuarios_[std::size_t(atual_)] = registro_ = cancelado;
    mostra();
}

namespace {
// The constant exists for its initializer, which enters the screen under its key at program start;
// the shell then builds it through the lambda.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_USUARIO", {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_USUARIO(c, pai); },
                  nucleo::ExibicaoTela::Modal});
}  // namespace

}  // namespace seguranca
