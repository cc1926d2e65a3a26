#include "relatorios/tests/apoio/LeituraPdf.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace relatorios::teste {

namespace {

constexpr double mm_por_ponto = 25.4 / 72.0;

QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " falhou: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString decodifica_html(QString t) {
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#39;"), QLatin1String("'"));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

}  // namespace

PalavraPdf LeituraPdf::palavra(const QString& texto, int pagina) const {
    for (const PalavraPdf& p : palavras)
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina)) return p;
    ADD_FAILURE() << "palavra ausente do PDF: " << texto.toStdString() << " (página " << pagina << ")";
    return {};
}

QStringList LeituraPdf::linhas(int pagina) const {
    QStringList saida;
    if (pagina < 1 || pagina > texto_paginas.size()) return saida;
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    for (const QString& l : texto_paginas[pagina - 1].split(u'\n')) {
        const QString limpa = l.trimmed().replace(brancos, QStringLiteral(" "));
        if (!limpa.isEmpty()) saida << limpa;
    }
    return saida;
}

QStringList LeituraPdf::linhas_todas() const {
    QStringList todas;
    for (int p = 1; p <= paginas; ++p) todas += linhas(p);
    return todas;
}

QString LeituraPdf::texto_area(int pagina, double esquerda, double topo, double largura_area, double altura_area) const {
    const auto pt = [](double mm) { return QString::number(qRound(mm / mm_por_ponto)); };
    const QString pg = QString::number(pagina);
    // At 72 dpi a pixel is a point.
    return executa(QStringLiteral("pdftotext"), {QStringLiteral("-f"), pg, QStringLiteral("-l"), pg, QStringLiteral("-r"),
                                                 QStringLiteral("72"), QStringLiteral("-x"), pt(esquerda), QStringLiteral("-y"),
                                                 pt(topo), QStringLiteral("-W"), pt(largura_area), QStringLiteral("-H"), pt(altura_area),
                                                 arquivo, QStringLiteral("-")})
        .simplified();
}

LeituraPdf le_pdf(const QString& arquivo) {
    LeituraPdf leitura;
    leitura.arquivo = arquivo;
    const QString info = executa(QStringLiteral("pdfinfo"), {arquivo});
    const auto paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (paginas.hasMatch()) leitura.paginas = paginas.captured(1).toInt();
    const auto tamanho = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (tamanho.hasMatch()) {
        leitura.largura = tamanho.captured(1).toDouble() * mm_por_ponto;
        leitura.altura = tamanho.captured(2).toDouble() * mm_por_ponto;
    }

    leitura.texto_paginas = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
                                .split(u'\f');
    while (!leitura.texto_paginas.isEmpty() && leitura.texto_paginas.last().trimmed().isEmpty())
        leitura.texto_paginas.removeLast();

    const QString caixas = executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    static const QRegularExpression marca(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (auto it = marca.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        leitura.palavras.push_back({pagina, m.captured(1).toDouble() * mm_por_ponto, m.captured(2).toDouble() * mm_por_ponto,
                                    m.captured(3).toDouble() * mm_por_ponto, m.captured(4).toDouble() * mm_por_ponto,
                                    decodifica_html(m.captured(5))});
    }
    return leitura;
}

}  // namespace relatorios::teste
