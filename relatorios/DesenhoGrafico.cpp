/*
 * Paints a table of categories and series as stacked bars inside a given rectangle. Each step
 * fixes what the next one needs: the legend line sets where the plot may start, the value marks
 * set its left edge and the labels set its base. Only then can values be mapped to heights and the
 * bars drawn. Distances are given in millimetres and scaled by the style's factor, while text is
 * measured on the painter's own device.
 */
#include "relatorios/DesenhoGrafico.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace relatorios {

// Takes a quarter of the maximum and the power of ten below it, then the first of 1, 2, 5 or 10
// times that power to reach the quarter. For 130 the quarter is 32.5 and the power 10, so the step
// is 50 and the marks are 0, 50, 100, 150.
int64_t passo_eixo(int64_t maior) {
    if (maior <= 4) return 1;
    const double bruto = double(maior) / 4.0;
    int64_t potencia = 1;
    while (potencia * 10 <= int64_t(bruto)) potencia *= 10;
    for (int64_t fator : {1, 2, 5, 10})
        if (double(fator * potencia) >= bruto) return fator * potencia;
    return 10 * potencia;
}

namespace {

QString numero(int64_t valor) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<qlonglong>(valor));
}

}  // namespace

void desenha_grafico(QPainter& pintor, const QRectF& area, const DadosGrafico& dados, const EstiloGrafico& estilo) {
    const double mm = estilo.px_por_mm;
    // Paired with the restore at the end, so the caller's pen and font survive the chart.
    pintor.save();
    QFont fonte(estilo.fonte);
    fonte.setPointSizeF(estilo.tamanho_fonte);
    fonte.setStyleStrategy(QFont::PreferNoShaping);   // no ligatures in the PDF's text
    pintor.setFont(fonte);
    const QFontMetricsF medida(fonte, pintor.device());
    const double linha_texto = medida.height();
    const int alinha_linha = int(Qt::AlignVCenter | Qt::TextSingleLine);

    // Top line: the title at the left, the legend at the right.
    double y = area.top();
    if (!dados.titulo.isEmpty()) {
        QFont negrito = fonte;
        negrito.setBold(true);
        pintor.setFont(negrito);
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(area.left(), y, area.width(), linha_texto), int(Qt::AlignLeft) | alinha_linha,
                        dados.titulo);
        pintor.setFont(fonte);
    }
    if (!dados.titulo.isEmpty() || !dados.series.empty()) {
        const double quadro = 2.5 * mm, folga = 1.5 * mm;
        double x = area.right();
        // The legend is laid out from the right edge inwards, so the series are walked backwards
        // to read in order from left to right.
        for (auto s = dados.series.rbegin(); s != dados.series.rend(); ++s) {
            const double largura = medida.horizontalAdvance(s->nome);
            x -= largura;
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(x, y, largura + 1, linha_texto), int(Qt::AlignLeft) | alinha_linha, s->nome);
            x -= folga + quadro;
            pintor.fillRect(QRectF(x, y + (linha_texto - quadro) / 2, quadro, quadro), QColor::fromRgb(s->cor));
            x -= 3 * folga;
        }
        y += linha_texto + 1.5 * mm;
    }

    // The value axis.
    const int64_t maior = dados.maior_total();
    const int64_t passo = passo_eixo(maior);
    // The axis ends on a whole step: 37 with step 10 gives 40. When the maximum is 0 it still ends
    // at one step, which keeps y_valor from dividing by zero.
    const int64_t topo_eixo = std::max<int64_t>(passo, (maior + passo - 1) / passo * passo);
    double largura_marcas = 0;
    for (int64_t v = 0; v <= topo_eixo; v += passo)
        largura_marcas = std::max(largura_marcas, medida.horizontalAdvance(numero(v)));

    // The categories' labels: all of them (wrapped in two lines) when each word fits its slot,
    // else one every `salto` bars on one line.
    const qsizetype n = dados.categorias.size();
    const double esquerda = area.left() + largura_marcas + 1.5 * mm;
    const double largura_barras = std::max(1.0, area.right() - esquerda);
    const double vaga = n > 0 ? largura_barras / double(n) : largura_barras;
    double maior_palavra = 0, maior_rotulo = 0;
    for (const QString& c : dados.categorias) {
        maior_rotulo = std::max(maior_rotulo, medida.horizontalAdvance(c));
        for (const QString& p : c.split(u' ', Qt::SkipEmptyParts))
            maior_palavra = std::max(maior_palavra, medida.horizontalAdvance(p));
    }
    const bool quebra = maior_rotulo > vaga - mm && maior_palavra <= vaga - mm;
    // A 30 mm label that cannot wrap, over slots of 10 mm, gives ceil(32 / 10) = 4, so bars 0, 4,
    // 8 are labelled.
    const qsizetype salto = quebra || maior_rotulo <= vaga - mm
                                ? 1
                                : qsizetype(std::ceil((maior_rotulo + 2 * mm) / std::max(vaga, 1e-6)));
    const double altura_rotulos = (quebra ? 2 : 1) * linha_texto + mm;

    const double base = area.bottom() - altura_rotulos;
    // Half a line stays free because the top mark's text is centred on its grid line.
    const double topo = y + linha_texto / 2;
    const double altura = std::max(1.0, base - topo);
    auto y_valor = [&](int64_t v) { return base - altura * double(v) / double(topo_eixo); };

    QPen grade(QColor(0xC8, 0xC8, 0xC8));
    grade.setWidthF(0.1 * mm);
    QPen eixo(Qt::black);
    eixo.setWidthF(0.2 * mm);
    for (int64_t v = 0; v <= topo_eixo; v += passo) {
        const double yv = y_valor(v);
        pintor.setPen(Qt::black);
        pintor.drawText(QRectF(area.left(), yv - linha_texto / 2, largura_marcas, linha_texto),
                        int(Qt::AlignRight) | alinha_linha, numero(v));
        if (v > 0) {
            pintor.setPen(grade);
            pintor.drawLine(QPointF(esquerda, yv), QPointF(area.right(), yv));
        }
    }

    // The bars, stacked from the axis up, with their totals above when they fit.
    const double largura_barra = std::min(vaga * 0.7, 15 * mm);
    for (qsizetype c = 0; c < n; ++c) {
        const double centro = esquerda + vaga * (double(c) + 0.5);
        const double x = centro - largura_barra / 2;
        const auto& valores = dados.valores[std::size_t(c)];
        int64_t acumulado = 0;
        for (std::size_t s = 0; s < valores.size() && s < dados.series.size(); ++s) {
            // Zero or negative values add nothing to the stack, so the total printed above is the
            // sum of what was painted.
            if (valores[s] <= 0) continue;
            const double y_baixo = y_valor(acumulado);
            acumulado += valores[s];
            const double y_alto = y_valor(acumulado);
            pintor.fillRect(QRectF(x, y_alto, largura_barra, y_baixo - y_alto), QColor::fromRgb(dados.series[s].cor));
        }
        const QString total = numero(acumulado);
        if (acumulado > 0 && medida.horizontalAdvance(total) <= vaga) {
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(centro - vaga / 2, y_valor(acumulado) - linha_texto, vaga, linha_texto),
                            int(Qt::AlignHCenter) | alinha_linha, total);
        }
        if (c % salto == 0) {
            // A label that stands for several bars may spread over as many slots, centred on its
            // own bar.
            const double largura_rotulo = quebra ? vaga : vaga * double(salto);
            pintor.setPen(Qt::black);
            pintor.drawText(QRectF(centro - largura_rotulo / 2, base + 0.5 * mm, largura_rotulo, altura_rotulos),
                            int(Qt::AlignHCenter | Qt::AlignTop) | (quebra ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)),
                            dados.categorias[c]);
        }
    }

    // The axes come last so that they lie over the bars' edges and the ends of the grid lines.
    pintor.setPen(eixo);
    pintor.drawLine(QPointF(esquerda, topo), QPointF(esquerda, base));
    pintor.drawLine(QPointF(esquerda, base), QPointF(area.right(), base));
    pintor.restore();
}

}  // namespace relatorios
