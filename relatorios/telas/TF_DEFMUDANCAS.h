// "Mudanças de Situação" (instance F_DEFMUDANCAS): the parameter screen of the report of the
// documents whose answer changed between their last two consultations. It maps its controls to
// ParametrosMudancas; the query, the layout and the paper are MudancasSituacao's and
// Papel_relatorio's. With the factoring database configured ("Servidor"/"korvexIB" = "Sim") the
// report carries each debtor's exposure; a factoring database that cannot be opened is told and
// the report comes out without it.
#pragma once

#include "relatorios/MudancasSituacao.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace relatorios {

namespace Ui { class TF_DEFMUDANCAS; }

class TF_DEFMUDANCAS : public QWidget {
    Q_OBJECT
public:
    explicit TF_DEFMUDANCAS(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_DEFMUDANCAS() override;

    // What the controls choose now.
    ParametrosMudancas Parametros() const;

    void sb_visualizaClick();   // F1
    void sb_saidaClick();       // F2, Esc

    // Shows the laid-out report and returns when it is closed: the preview by default.
    std::function<void(const DocumentoPosto&)> visualiza;

private:
    void Visualiza();
    // The choice, refused (quiral::Erro, focus on the end date) when the period ends before it starts.
    ParametrosMudancas Parametros_conferidos();
    void Habilita();
    std::optional<Responsabilidades> Le_responsabilidades();

    nucleo::ContextoTela contexto_;
    quiral::ArquivoConfiguracao configuracao_;
    std::unique_ptr<Ui::TF_DEFMUDANCAS> ui_;
};

}  // namespace relatorios
