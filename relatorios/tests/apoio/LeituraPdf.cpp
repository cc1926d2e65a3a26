/*
 * Reads a PDF back by running poppler's command-line tools and parsing what they print. le_pdf()
 * collects the page count, the size, the layout text and the word boxes once, and palavra() and
 * linhas() answer from that data. texto_area(), preenchimentos() and imagens() run a tool again on
 * each call, so the PDF must still be at the same path. A tool that fails marks the test as failed
 * and yields empty text.
 */
#include "relatorios/tests/apoio/LeituraPdf.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace relatorios::teste {

namespace {

// A point is 1/72 inch: 612 points, the width of Letter, give 215.9 mm.
constexpr double mm_por_ponto = 25.4 / 72.0;

// Not starting, running over 60 seconds and a non-zero exit code are handled alike: the failure is
// recorded without stopping the test, and callers get an empty string to parse.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    // With its input closed, a tool that reads from it gets end of file instead of waiting until
    // the time limit.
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
    // Must come last: "&amp;lt;" stands for the text "&lt;", and replacing the ampersand first
    // would turn it into "<".
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

}  // namespace

PalavraPdf LeituraPdf::palavra(const QString& texto, int pagina) const {
    // Compares whole words, so looking for "2" does not stop at "02/04/2027".
    for (const PalavraPdf& p : palavras)
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina)) return p;
    ADD_FAILURE() << "palavra ausente do PDF: " << texto.toStdString() << " (página " << pagina << ")";
    return {};
}

QStringList LeituraPdf::linhas(int pagina) const {
    QStringList saida;
    // Pages count from 1. One outside the text gives an empty list and no failure.
    if (pagina < 1 || pagina > texto_paginas.size()) return saida;
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    for (const QString& l : texto_paginas[pagina - 1].split(u'\n')) {
        // The layout text fills the gaps between columns with spaces; collapsing them turns "Total
        // 72" into "Total 72", which tests can compare exactly.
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
    // The box is passed in whole points, so each measure may shift by up to half a point, about
    // 0.18 mm: 10 mm is 28.35 points and becomes 28.
    const auto pt = [](double mm) { return QString::number(qRound(mm / mm_por_ponto)); };
    const QString pg = QString::number(pagina);
    // At 72 dpi a pixel is a point.
    return executa(QStringLiteral("pdftotext"), {QStringLiteral("-f"), pg, QStringLiteral("-l"), pg, QStringLiteral("-r"),
                                                 QStringLiteral("72"), QStringLiteral("-x"), pt(esquerda), QStringLiteral("-y"),
                                                 pt(topo), QStringLiteral("-W"), pt(largura_area), QStringLiteral("-H"), pt(altura_area),
                                                 arquivo, QStringLiteral("-")})
        .simplified();
}

namespace {

// "rgb(75.3%, 49%, 0%)", "rgb(192,40,40)" or "#c02828" as 0xRRGGBB; -1 for "none" and the like.
int64_t cor_svg(QString cor) {
    cor = cor.trimmed();
    if (cor.startsWith(u'#') && cor.size() == 7) return cor.mid(1).toLongLong(nullptr, 16);
    // Groups 1, 3 and 4 are the channels. Group 2 is the first channel's percent sign, which
    // decides how all three are read.
    static const QRegularExpression rgb(QStringLiteral("rgb\\(([\\d.]+)(%?)\\s*,\\s*([\\d.]+)%?\\s*,\\s*([\\d.]+)%?\\)"));
    const auto m = rgb.match(cor);
    if (!m.hasMatch()) return -1;
    const bool percentual = !m.captured(2).isEmpty();
    int64_t valor = 0;
    for (int i : {1, 3, 4}) {
        const double v = m.captured(i).toDouble();
        // Each turn moves the earlier channels up one byte. For "rgb(75.3%, 49%, 0%)" the channels
        // round to 192, 125 and 0, giving 0xC07D00.
        valor = valor * 256 + qRound(percentual ? v * 255.0 / 100.0 : v);
    }
    return valor;
}

}  // namespace

std::vector<uint32_t> LeituraPdf::preenchimentos(int pagina) const {
    const QString pg = QString::number(pagina);
    // The SVG is written beside the PDF with the page in its name, so reading another page does
    // not overwrite it.
    const QString svg = arquivo + QStringLiteral(".p") + pg + QStringLiteral(".svg");
    executa(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), pg, QStringLiteral("-l"), pg, arquivo, svg});
    QFile f(svg);
    std::vector<uint32_t> cores;
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "SVG ausente: " << svg.toStdString();
        return cores;
    }
    QXmlStreamReader xml(&f);
    int definicoes = 0;   // inside <defs>: the glyphs of the fonts
    static const QRegularExpression estilo_fill(QStringLiteral("(?:^|;)\\s*fill\\s*:\\s*([^;]+)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("defs")) ++definicoes;
        if (xml.isEndElement() && xml.name() == QLatin1String("defs")) --definicoes;
        // A path inside defs is only a definition, not a shape drawn there, so it is not counted.
        if (!xml.isStartElement() || definicoes > 0 || xml.name() != QLatin1String("path")) continue;
        const auto atributos = xml.attributes();
        QString fill = atributos.value(QLatin1String("fill")).toString();
        // The colour may be an attribute of its own or part of the style text; the style is read
        // only when the attribute is missing or empty.
        if (fill.isEmpty()) {
            const auto m = estilo_fill.match(atributos.value(QLatin1String("style")).toString());
            if (m.hasMatch()) fill = m.captured(1);
        }
        const int64_t cor = cor_svg(fill);
        // A path with fill "none" comes back as -1 and is not counted.
        if (cor >= 0) cores.push_back(uint32_t(cor));
    }
    return cores;
}

int LeituraPdf::imagens() const {
    // Two heading lines, then one line per image.
    const QStringList linhas = executa(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo}).split(u'\n', Qt::SkipEmptyParts);
    // When the tool fails there are no lines, and the limit turns -2 into 0.
    return std::max<int>(0, int(linhas.size()) - 2);
}

LeituraPdf le_pdf(const QString& arquivo) {
    LeituraPdf leitura;
    leitura.arquivo = arquivo;
    const QString info = executa(QStringLiteral("pdfinfo"), {arquivo});
    // If the line is not found, the page count stays 0, and so does the size below.
    const auto paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (paginas.hasMatch()) leitura.paginas = paginas.captured(1).toInt();
    const auto tamanho = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (tamanho.hasMatch()) {
        leitura.largura = tamanho.captured(1).toDouble() * mm_por_ponto;
        leitura.altura = tamanho.captured(2).toDouble() * mm_por_ponto;
    }

    leitura.texto_paginas = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
                                .split(u'\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one. Blank pages at the end are dropped too, but one in the middle stays, so the index still
    // matches the page.
    while (!leitura.texto_paginas.isEmpty() && leitura.texto_paginas.last().trimmed().isEmpty())
        leitura.texto_paginas.removeLast();

    const QString caixas = executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    // One pattern finds both page tags and words, in file order. Each page tag raises the counter,
    // and the words after it belong to that page.
    static const QRegularExpression marca(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (auto it = marca.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        // The values follow the field order of PalavraPdf: page, left, top, right, base, text.
        leitura.palavras.push_back({pagina, m.captured(1).toDouble() * mm_por_ponto, m.captured(2).toDouble() * mm_por_ponto,
                                    m.captured(3).toDouble() * mm_por_ponto, m.captured(4).toDouble() * mm_por_ponto,
                                    decodifica_html(m.captured(5))});
    }
    return leitura;
}

}  // namespace relatorios::teste
