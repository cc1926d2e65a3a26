// "Borderô de Consultas" (instance F_DEFHISTORICO): the parameter screen of the consultation
// report. It only maps its controls to ParametrosBordero; the queries, the layouts and the
// paper are BorderoConsultas' and Papel_relatorio's.
#pragma once

#include "relatorios/BorderoConsultas.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;

namespace relatorios {

namespace Ui { class TF_DEFHISTORICO; }

class TF_DEFHISTORICO : public QWidget {
    Q_OBJECT
public:
    explicit TF_DEFHISTORICO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_DEFHISTORICO() override;

    // What the controls choose now.
    ParametrosBordero Parametros() const;

    void sb_visualizaClick();   // F1
    void sb_saidaClick();       // F2, Esc

    // Shows the laid-out report and returns when it is closed: the preview by default.
    std::function<void(const DocumentoPosto&)> visualiza;

private:
    void Visualiza();
    void Habilita();

    nucleo::ContextoTela contexto_;
    quiral::ArquivoConfiguracao configuracao_;
    std::unique_ptr<Ui::TF_DEFHISTORICO> ui_;
    QButtonGroup* forma_ = nullptr;
    QButtonGroup* ordem_ = nullptr;
    QButtonGroup* resultado_ = nullptr;
};

}  // namespace relatorios
