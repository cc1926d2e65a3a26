/*
 * Paints a laid-out document page by page on a paged device, converting each element's millimetres
 * to device pixels. The page layout is set on the device before the painter starts; then the
 * elements of each band are drawn as a rule, a chart or a single line of text. Writing a PDF file
 * takes the same path, with a PDF writer as the device.
 */
#include "relatorios/DesenhoRelatorio.h"

#include "relatorios/DesenhoGrafico.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace relatorios {

namespace {

QPageSize tamanho(Papel papel) {
    return QPageSize(papel == Papel::Carta ? QPageSize::Letter : QPageSize::A4);
}

Qt::Alignment alinhamento_qt(Alinhamento a) {
    switch (a) {
    case Alinhamento::centro: return Qt::AlignHCenter;
    case Alinhamento::direita: return Qt::AlignRight;
    case Alinhamento::esquerda: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

// With zero margins the painter's origin is the corner of the sheet, which desenha relies on
// because it adds no offset. Call this before the painter begins, since the first page is opened
// then with the current layout.
void prepara_dispositivo(QPagedPaintDevice& dispositivo, const DocumentoPosto& documento) {
    dispositivo.setPageLayout(QPageLayout(tamanho(documento.papel), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void desenha(const DocumentoPosto& documento, QPainter& pintor, QPagedPaintDevice& dispositivo) {
    // At 600 dots per inch this is about 23.6 pixels per millimetre.
    const double px_x = dispositivo.logicalDpiX() / 25.4;
    const double px_y = dispositivo.logicalDpiY() / 25.4;
    QPen caneta(Qt::black);
    caneta.setWidthF(0.2 * px_y);   // a hairline of 0.2 mm
    pintor.setPen(caneta);

    bool primeira = true;
    for (const PaginaPosta& pagina : documento.paginas) {
        // Starting the painter already opened the first page, so a new one is requested only
        // between pages; otherwise the output would begin with a blank sheet.
        if (!primeira) dispositivo.newPage();
        primeira = false;
        for (const BandaPosta& banda : pagina.bandas) {
            for (const ElementoPosto& e : banda.elementos) {
                if (e.linha) {
                    const double y = e.topo * px_y;
                    pintor.drawLine(QPointF(e.esquerda * px_x, y), QPointF((e.esquerda + e.largura) * px_x, y));
                    continue;
                }
                if (e.grafico) {
                    const QRectF area(e.esquerda * px_x, e.topo * px_y, e.largura * px_x, e.altura * px_y);
                    desenha_grafico(pintor, area, *e.grafico, {px_y, documento.fonte, e.tamanho_fonte});
                    continue;
                }
                if (e.texto.isEmpty()) continue;
                QFont fonte(documento.fonte);
                fonte.setPointSizeF(e.tamanho_fonte);
                fonte.setBold(e.negrito);
                // No ligatures: "fi" stays two letters for whoever searches or copies the PDF's text.
                fonte.setStyleStrategy(QFont::PreferNoShaping);
                const QRectF caixa(e.esquerda * px_x, e.topo * px_y, e.largura * px_x, e.altura * px_y);
                // The layouts are measured for Arial; a wider substitute font would run a text into
                // the next column, so a text wider than its box is condensed to fit it.
                const double largura_texto = QFontMetricsF(fonte, &dispositivo).horizontalAdvance(e.texto);
                // A text of 500 pixels in a box of 400 is set at 80 percent width. Rounding down
                // keeps it from ending up wider than the box, and condensing stops at 50 percent.
                if (largura_texto > caixa.width() && caixa.width() > 0)
                    fonte.setStretch(std::max(50, int(std::floor(100.0 * caixa.width() / largura_texto))));
                pintor.setFont(fonte);
                pintor.drawText(caixa, int(alinhamento_qt(e.alinhamento) | Qt::AlignVCenter | Qt::TextSingleLine),
                                e.texto);
            }
        }
    }
}

void grava_pdf(const DocumentoPosto& documento, const QString& arquivo) {
    QPdfWriter escritor(arquivo);
    escritor.setTitle(documento.titulo);
    escritor.setCreator(QStringLiteral("Zelvo"));
    escritor.setResolution(600);
    prepara_dispositivo(escritor, documento);
    QPainter pintor;
    // The output file is opened here, not when the writer is constructed, so a path that cannot be
    // written shows up as a failed begin.
    if (!pintor.begin(&escritor))
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString() + ".");
    desenha(documento, pintor, escritor);
    pintor.end();
}

}  // namespace relatorios
