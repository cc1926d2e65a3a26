/*
 * Keeps one chart's data and redraws the whole chart from it at each paint, on a white ground.
 */
#include "painel/telas/WidgetGrafico.h"

#include "relatorios/DesenhoGrafico.h"

#include <QPainter>

namespace painel {

WidgetGrafico::WidgetGrafico(QWidget* pai) : QWidget(pai) {
    setMinimumSize(320, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
}

void WidgetGrafico::define(relatorios::DadosGrafico dados) {
    dados_ = std::move(dados);
    update();
}

void WidgetGrafico::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Margins are set in millimetres: at 96 dpi one is 96 / 25.4 = 3.78 pixels, so each side
    // margin is about 11 pixels.
    const double px_por_mm = logicalDpiX() / 25.4;
    const QRectF area = QRectF(rect()).adjusted(3 * px_por_mm, 2 * px_por_mm, -3 * px_por_mm, -2 * px_por_mm);
    relatorios::desenha_grafico(pintor, area, dados_, {px_por_mm, font().family(), 8});
}

}  // namespace painel
