/*
 * Asks for an operator code and password and leaves them in a record owned by the caller.
 * Solicita_usuario_senha empties the record, runs the dialog and then checks what was typed. The
 * dialog loads its boxes from the record when built and writes them back in done, whatever the
 * result.
 */
#include "seguranca/TF_USUARIOSENHA.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "shell/comum/Teclado.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TF_USUARIOSENHA.h"

namespace seguranca {

// Keeps a reference to the record, which must therefore outlive the dialog.
TF_USUARIOSENHA::TF_USUARIOSENHA(CredenciaisOnLine& tb_usuariosenha, bool v_oculta_senha, QWidget* pai)
    : QDialog(pai, Qt::Tool), ui_(std::make_unique<Ui::TF_USUARIOSENHA>()),
      tb_usuariosenha_(tb_usuariosenha) {
    ui_->setupUi(this);
    quiral::instala_enter_proximo(this);
    ui_->dbe_usuario->setText(QString::fromStdString(tb_usuariosenha.USUARIO));
    ui_->dbe_senha->setText(QString::fromStdString(tb_usuariosenha.SENHA));
    connect(ui_->cb_oculta, &QCheckBox::toggled, this, [this](bool oculta) {
        ui_->dbe_senha->setEchoMode(oculta ? QLineEdit::Password : QLineEdit::Normal);
    });
    ui_->cb_oculta->setChecked(v_oculta_senha);
    // Set directly as well, because toggled fires only on a change: if the box already has the
    // wanted state, setChecked emits nothing.
    ui_->dbe_senha->setEchoMode(v_oculta_senha ? QLineEdit::Password : QLineEdit::Normal);
    nucleo::SaidaCampo::instala(ui_->dbe_usuario, [this] { fecha_se_completo(); });
    nucleo::SaidaCampo::instala(ui_->dbe_senha, [this] { fecha_se_completo(); });
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

TF_USUARIOSENHA::~TF_USUARIOSENHA() = default;

void TF_USUARIOSENHA::grava_registro() {
    tb_usuariosenha_.USUARIO = ui_->dbe_usuario->text().toStdString();
    tb_usuariosenha_.SENHA = ui_->dbe_senha->text().toStdString();
}

void TF_USUARIOSENHA::done(int resultado) {
    nucleo::SaidaCampo::suspende(this, true);
    // Runs on cancel too, so the record then holds whatever was typed, possibly only one of the
    // two values.
    grava_registro();
    QDialog::done(resultado);
}

void TF_USUARIOSENHA::fecha_se_completo() {
    if (!ui_->dbe_usuario->text().isEmpty() && !ui_->dbe_senha->text().isEmpty()) accept();
}

void Solicita_usuario_senha(db::Transacao& transacao, bool oculta_senha, CredenciaisOnLine& tb_usuariosenha,
                            QWidget* pai) {
    tb_usuariosenha.esvazia();
    {
        // The inner scope destroys the dialog before the check below. The result of exec is not
        // needed, since done has already filled the record.
        TF_USUARIOSENHA dialogo(tb_usuariosenha, oculta_senha, pai);
        dialogo.exec();
    }
    Confere_credenciais(transacao, tb_usuariosenha);
}

}  // namespace seguranca
