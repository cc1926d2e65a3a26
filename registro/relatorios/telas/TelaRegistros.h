// "Registro de Inclusão" (instance F_DEFINCLUSAO) and "Registro de Exclusão" (F_DEFEXCLUSAO): the
// selection screens of the registration reports. One form for both; they differ only in the
// registrations they list (Situacao), which names the period box and the first order choice.
// The screen maps its controls to ParametrosRegistros; the query and the layouts are
// RelatorioRegistros'.
#pragma once

#include "registro/relatorios/RelatorioRegistros.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/nucleo/ContextoTela.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace registro {

namespace Ui { class TelaRegistros; }

class TelaRegistros : public QWidget {
    Q_OBJECT
public:
    ~TelaRegistros() override;

    Situacao situacao() const { return situacao_; }
    // What the controls choose now (the document as last accepted).
    ParametrosRegistros Parametros() const;

    void sb_visualizaClick();   // F1
    void sb_saidaClick();       // F2, Esc

    // Shows the laid-out report and returns when it is closed: the preview by default.
    std::function<void(const relatorios::DocumentoPosto&)> visualiza;

protected:
    TelaRegistros(Situacao situacao, const nucleo::ContextoTela& contexto, QWidget* pai);

private:
    void Visualiza();
    void Habilita();
    // Leaving "CPF / CNPJ": a changed, non-blank document must be a valid CPF or CNPJ.
    void Confirma_cic();

    Situacao situacao_;
    nucleo::ContextoTela contexto_;
    quiral::ArquivoConfiguracao configuracao_;
    std::unique_ptr<Ui::TelaRegistros> ui_;
    QString CIC_;   // the in-memory document field
};

class TF_DEFINCLUSAO : public TelaRegistros {
    Q_OBJECT
public:
    explicit TF_DEFINCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr)
        : TelaRegistros(Situacao::inclusao, contexto, pai) {}
};

class TF_DEFEXCLUSAO : public TelaRegistros {
    Q_OBJECT
public:
    explicit TF_DEFEXCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr)
        : TelaRegistros(Situacao::exclusao, contexto, pai) {}
};

}  // namespace registro
