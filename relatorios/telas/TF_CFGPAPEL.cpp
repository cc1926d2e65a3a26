/*
 * Modal dialog that loads the stored paper text into an editable box and writes it back on
 * confirmation. Nothing is saved before that, and the text is not checked here.
 */
#include "relatorios/telas/TF_CFGPAPEL.h"

#include "relatorios/PapelRelatorio.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/Teclado.h"
#include "shell/nucleo/RegistroTelas.h"
#include "ui_TF_CFGPAPEL.h"

#include <QLineEdit>

namespace relatorios {

TF_CFGPAPEL::TF_CFGPAPEL(quiral::ArquivoConfiguracao configuracao, QWidget* pai)
    : QDialog(pai), configuracao_(std::move(configuracao)), ui_(std::make_unique<Ui::TF_CFGPAPEL>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_CFGPAPEL"));
    // A missing file or key is told here, and the box then shows an empty text.
    ui_->cb_papel->setEditText(Le_papel(configuracao_));
    connect(ui_->sb_confirma, &QAbstractButton::clicked, this, &TF_CFGPAPEL::sb_confirmaClick);
    quiral::liga_tecla(this, Qt::Key_F1, ui_->sb_confirma);
    quiral::instala_enter_proximo(this);
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TF_CFGPAPEL::~TF_CFGPAPEL() = default;

void TF_CFGPAPEL::sb_confirmaClick() {
    // The dialog closes only when executa_acao reports success; otherwise it stays open with the
    // typed text.
    if (quiral::executa_acao(this, [this] { Grava_papel(configuracao_, ui_->cb_papel->currentText()); })) accept();
}

namespace {
// Initialising this constant registers the screen, so no other code here has to call it.
const bool registrada = nucleo::RegistroTelas::registra(
    "F_CFGPAPEL",
    {[](const nucleo::ContextoTela&, QWidget* pai) { return new TF_CFGPAPEL(quiral::ArquivoConfiguracao(), pai); },
     nucleo::ExibicaoTela::Modal});
}  // namespace

}  // namespace relatorios
