// "Impressora" (instance F_CFGPAPEL): the report paper, "A4" or "Letter" or whatever is typed,
// stored as typed by "Confirma". Closing by the close box leaves the setting as it was. The
// main window shows the stored value again after this screen closes.
#pragma once

#include "shell/comum/ArquivoConfiguracao.h"

#include <QDialog>

#include <memory>

namespace relatorios {

namespace Ui { class TF_CFGPAPEL; }

class TF_CFGPAPEL : public QDialog {
    Q_OBJECT
public:
    explicit TF_CFGPAPEL(quiral::ArquivoConfiguracao configuracao, QWidget* pai = nullptr);
    ~TF_CFGPAPEL() override;

    void sb_confirmaClick();   // F1

private:
    quiral::ArquivoConfiguracao configuracao_;
    std::unique_ptr<Ui::TF_CFGPAPEL> ui_;
};

}  // namespace relatorios
