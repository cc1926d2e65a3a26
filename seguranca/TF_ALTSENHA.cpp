/*
 * Runs a dialog that changes a user's password. The constructor hooks confere to the exit of each
 * of the four boxes; confere hands all four texts to regras_, which decides, and acts on the
 * result it returns. Accepting and rejecting both pass through done, which suspends the exit hooks
 * before the base class closes the dialog.
 */
#include "seguranca/TF_ALTSENHA.h"

#include <QLineEdit>

#include "seguranca/CaixaMaiuscula.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TF_ALTSENHA.h"

namespace seguranca {

TF_ALTSENHA::TF_ALTSENHA(db::Transacao& transacao, const std::string& chave_senha, QWidget* pai)
    : QDialog(pai), ui_(std::make_unique<Ui::TF_ALTSENHA>()), regras_(transacao, chave_senha) {
    ui_->setupUi(this);
    quiral::instala_enter_proximo(this);
    Forca_maiusculas(ui_->ed_usuario);
    Forca_maiusculas(ui_->ed_senha);
    for (QLineEdit* caixa : {ui_->ed_usuario, ui_->ed_senha_atual, ui_->ed_senha, ui_->ed_confirma})
        nucleo::SaidaCampo::instala(caixa, [this] { confere(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares that type.
TF_ALTSENHA::~TF_ALTSENHA() = default;

void TF_ALTSENHA::done(int resultado) {
    nucleo::SaidaCampo::suspende(this, true);
    QDialog::done(resultado);
}

void TF_ALTSENHA::confere() {
    const auto d = regras_.sai_campo(
        ui_->ed_usuario->text().toStdString(), ui_->ed_senha_atual->text().toStdString(),
        ui_->ed_senha->text().toStdString(), ui_->ed_confirma->text().toStdString());
    switch (d.resultado) {
        case ResultadoSenha::Incompleto:
            // Changes nothing on screen: this check also runs on leaving the first box, when the
            // others may still be blank.
            return;
        case ResultadoSenha::UsuarioNaoConfere:
            ui_->ed_usuario->clear();
            ui_->ed_senha_atual->clear();
            quiral::recusa(ui_->ed_usuario, QString::fromStdString(d.mensagem));
        case ResultadoSenha::ConfirmacaoDifere:
        case ResultadoSenha::SenhaRecusada:
            ui_->ed_senha->clear();
            ui_->ed_confirma->clear();
            quiral::recusa(ui_->ed_senha, QString::fromStdString(d.mensagem));
        case ResultadoSenha::Gravada:
            accept();
            return;
    }
}

}  // namespace seguranca
