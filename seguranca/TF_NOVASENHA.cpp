/*
 * Runs a dialog that sets the password of one user, fixed by the code given to the constructor.
 * Leaving either box runs confere, which passes both texts to regras_ and acts on the result.
 * Every close goes through done, so the exit hooks are suspended before the base class closes the
 * dialog.
 */
#include "seguranca/TF_NOVASENHA.h"

#include "seguranca/CaixaMaiuscula.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TF_NOVASENHA.h"

namespace seguranca {

TF_NOVASENHA::TF_NOVASENHA(db::Transacao& transacao, int cod_usuario, const std::string& chave_senha, QWidget* pai)
    : QDialog(pai), ui_(std::make_unique<Ui::TF_NOVASENHA>()), regras_(transacao, cod_usuario, chave_senha) {
    // Must come first: it creates the boxes and the layout that the lines below use.
    ui_->setupUi(this);
    // The wrapped hint needs more height than the form's first geometry gives it.
    if (layout()->hasHeightForWidth()) resize(width(), qMax(height(), layout()->totalHeightForWidth(width())));
    quiral::instala_enter_proximo(this);
    Forca_maiusculas(ui_->ed_senha);
    nucleo::SaidaCampo::instala(ui_->ed_senha, [this] { confere(); });
    nucleo::SaidaCampo::instala(ui_->ed_confirma, [this] { confere(); });
}

TF_NOVASENHA::~TF_NOVASENHA() = default;

void TF_NOVASENHA::done(int resultado) {
    nucleo::SaidaCampo::suspende(this, true);
    QDialog::done(resultado);
}

void TF_NOVASENHA::confere() {
    const auto d = regras_.sai_campo(ui_->ed_senha->text().toStdString(),
                                     ui_->ed_confirma->text().toStdString());
    switch (d.resultado) {
        case ResultadoSenha::Incompleto:
        // This dialog has no user box to correct, so this result of the shared enum is handled
        // like an incomplete form.
        case ResultadoSenha::UsuarioNaoConfere:
            return;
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
