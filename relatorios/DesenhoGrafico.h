// Paints a bar chart (DadosGrafico) with QPainter's vector operations: the report's PDF, its
// preview and the screens all draw a chart through this one function, so they look alike.
#pragma once

#include "relatorios/DadosGrafico.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace relatorios {

struct EstiloGrafico {
    double px_por_mm = 1;                        // the device's pixels in a millimetre
    QString fonte = QStringLiteral("Arial");
    double tamanho_fonte = 7;                    // points
};

// The title and the legend on the top line, the value axis with its marks at the left, one
// stacked bar per category with its total above it when there is room, and the categories'
// labels under the axis: every one (up to two lines) when they fit, else one every so many bars.
void desenha_grafico(QPainter& pintor, const QRectF& area, const DadosGrafico& dados, const EstiloGrafico& estilo);

// The value axis' step: 1, 2 or 5 times a power of ten, giving about four marks up to `maior`.
int64_t passo_eixo(int64_t maior);

}  // namespace relatorios
