// A bar chart on a screen, painted by the report engine's drawing code (relatorios/
// DesenhoGrafico.h), so the screen and the printed charts look the same.
#pragma once

#include "relatorios/DadosGrafico.h"

#include <QWidget>

namespace painel {

class WidgetGrafico : public QWidget {
    Q_OBJECT
public:
    explicit WidgetGrafico(QWidget* pai = nullptr);

    void define(relatorios::DadosGrafico dados);
    const relatorios::DadosGrafico& dados() const { return dados_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    relatorios::DadosGrafico dados_;
};

}  // namespace painel
