/*
 * Connects the sign-on boxes to RegrasAcesso. Leaving a box passes its text to the rules, trata
 * shows the outcome and records in fechar_ whether to close, and fecha_se_pedido then ends the
 * dialog. It is accepted when the rules hold an operator and rejected otherwise.
 */
#include "seguranca/TF_ACESSO.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "seguranca/CaixaMaiuscula.h"
#include "shell/nucleo/ImagemInicial.h"
#include "seguranca/TF_NOVASENHA.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Mensagem.h"
#include "shell/nucleo/MedicaoPartida.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/SaidaCampo.h"
#include "ui_TF_ACESSO.h"

namespace seguranca {

TF_ACESSO::TF_ACESSO(db::Transacao& transacao, const std::string& chave_senha, const QString& dir_imagem,
                     QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::TF_ACESSO>()) {
    ui_->setupUi(this);
    quiral::instala_enter_proximo(this);
    // The rules must exist before the exit handlers below are installed, as those use regras_
    // without testing it.
    regras_ = std::make_unique<RegrasAcesso>(transacao, chave_senha);
    Forca_maiusculas(ui_->ed_usuario);
    nucleo::Carrega_imagem_inicial(ui_->im_inicial, dir_imagem);

    // The transaction is captured by reference and must outlive the dialog; the key is copied.
    cadastra_primeira_senha = [this, &transacao, chave_senha](int cod_usuario) {
        TF_NOVASENHA novasenha(transacao, cod_usuario, chave_senha, this);
        return novasenha.exec() == QDialog::Accepted;
    };

    nucleo::SaidaCampo::instala(ui_->ed_usuario, [this] {
        quiral::executa_acao(this, [this] { ed_usuarioExit(); });
        // Closing waits until the action is over, so the dialog is not ended from within the rule
        // that asked for it.
        fecha_se_pedido();
    });
    nucleo::SaidaCampo::instala(ui_->ed_senha, [this] {
        quiral::executa_acao(this, [this] { ed_senhaExit(); });
        fecha_se_pedido();
    });
}

TF_ACESSO::~TF_ACESSO() = default;

QString TF_ACESSO::nome_digitado() const { return ui_->ed_usuario->text(); }

void TF_ACESSO::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A dialog can be shown more than once; the flag keeps a later show from moving it back to the
    // centre.
    if (!centralizado_) {
        // Only now is the size the layout settled on (picture included) known.
        centralizado_ = true;
        const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
        // Subtracting the dialog's own centre gives its top left corner: centre (959, 539) on a
        // 1920 by 1080 screen less (299, 199) for a 600 by 400 dialog is (660, 340).
        if (tela) move(tela->geometry().center() - rect().center());
    }
    if (!mostrado_) {
        mostrado_ = true;
        if (nucleo::MedicaoPartida::ativa()) {
            // Once the first paint is through, the sign-on is on screen: measured, then gone.
            QTimer::singleShot(0, this, [this] {
                nucleo::MedicaoPartida::registra_acesso_visivel();
                reject();
            });
        }
    }
}

void TF_ACESSO::done(int resultado) {
    // Must precede the closing, which takes the focus from the current box and could otherwise run
    // its exit rule again. Both accept and reject pass through here.
    nucleo::SaidaCampo::suspende(this, true);
    QDialog::done(resultado);
}

void TF_ACESSO::ed_usuarioExit() {
    trata(regras_->sai_usuario(ui_->ed_usuario->text().toStdString()), ui_->ed_usuario);
}

void TF_ACESSO::ed_senhaExit() {
    trata(regras_->sai_senha(ui_->ed_senha->text().toStdString()), ui_->ed_senha);
}

void TF_ACESSO::trata(const Desfecho& d, QWidget* campo) {
    // Set before the switch, so the request to close is already recorded if showing the message
    // leaves this method early. Each new outcome overwrites the previous request.
    fechar_ = d.fecha;
    switch (d.acao) {
        case AcaoAcesso::Nenhuma:
        case AcaoAcesso::AguardaSenha:
            return;
        case AcaoAcesso::Falha:
            // A refused password is typed again from the start, not after what was refused.
            if (campo == ui_->ed_senha) ui_->ed_senha->clear();
            quiral::recusa(campo, QString::fromStdString(d.mensagem));
        case AcaoAcesso::Cancelado:
            quiral::Mensagem::aviso(quiral::titulo_atencao, QString::fromStdString(d.mensagem));
            return;
        case AcaoAcesso::PrimeiraSenha:
            quiral::Mensagem::alerta(quiral::titulo_atencao, QString::fromStdString(d.mensagem));
            // The user is certain to be present, because PrimeiraSenha is returned only after a
            // row was found. If no password is stored, nobody is signed on and the dialog closes
            // as rejected.
            if (cadastra_primeira_senha(regras_->usuario()->cod_usuario)) regras_->primeira_senha_gravada();
            return;
        case AcaoAcesso::Liberado:
            return;
    }
}

void TF_ACESSO::fecha_se_pedido() {
    if (!fechar_) return;
    fechar_ = false;
    // The operator, not the kind of outcome, settles the result: a third failure and a cancelled
    // user both end in reject.
    if (regras_->operador())
        accept();
    else
        reject();
}

}  // namespace seguranca
