#include "quiralctl/DesenhoImagemInicial.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quiralctl {
namespace {

// One hand of the emblem: a hooked crescent. Its mirror image is the other hand, the pair
// being the "chiral" twins the name comes from.
QPainterPath crescente(QPointF centro, double raio) {
    QPainterPath externo;
    externo.addEllipse(centro, raio, raio);
    QPainterPath interno;
    interno.addEllipse(centro + QPointF(raio * 0.45, 0), raio * 0.72, raio * 0.72);
    // Each twin stays on its side of the mirror line.
    QPainterPath metade;
    metade.addRect(QRectF(centro.x() - raio, centro.y() - raio, raio * 1.42, raio * 2));
    return externo.subtracted(interno).intersected(metade);
}

}  // namespace

QImage desenha_imagem_inicial() {
    QImage imagem(largura_imagem_inicial, altura_imagem_inicial, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF eixo(largura_imagem_inicial / 2.0, 112);
    const double raio = 70;

    QLinearGradient azul(eixo - QPointF(raio, raio), eixo + QPointF(0, raio));
    azul.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
    azul.setColorAt(1, QColor(0x0b, 0x2f, 0x5c));
    QLinearGradient verde(eixo - QPointF(0, raio), eixo + QPointF(raio, raio));
    verde.setColorAt(0, QColor(0x3c, 0xb3, 0x71));
    verde.setColorAt(1, QColor(0x1e, 0x7a, 0x4a));

    const QPainterPath esquerda = crescente(eixo - QPointF(raio * 0.42, 0), raio);
    p.setPen(Qt::NoPen);
    p.setBrush(azul);
    p.drawPath(esquerda);
    p.save();
    p.translate(2 * eixo.x(), 0);
    p.scale(-1, 1);   // the mirror twin
    p.setBrush(verde);
    p.drawPath(esquerda);
    p.restore();

    // The mirror line between the twins.
    QPen tracejado(QColor(0x9a, 0xa5, 0xb1), 1.5, Qt::DashLine);
    p.setPen(tracejado);
    p.drawLine(QPointF(eixo.x(), eixo.y() - raio - 14), QPointF(eixo.x(), eixo.y() + raio + 14));

    QFont nome(QStringLiteral("DejaVu Sans"));
    nome.setPixelSize(52);
    nome.setBold(true);
    nome.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(nome);
    p.setPen(QColor(0x0b, 0x2f, 0x5c));
    p.drawText(QRectF(0, 200, largura_imagem_inicial, 64), Qt::AlignCenter, QStringLiteral("Quiral"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(0x4a, 0x55, 0x60));
    p.drawText(QRectF(0, 262, largura_imagem_inicial, 24), Qt::AlignCenter,
               QStringLiteral("Consulta de crédito"));
    return imagem;
}

}  // namespace quiralctl
