// Test support: a PDF read back with poppler's tools, as text laid out in lines and as words
// with their place on the page (millimetres from the top-left corner).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

// GoogleTest prints texts as text.
inline void PrintTo(const QString& texto, std::ostream* saida) { *saida << '"' << texto.toStdString() << '"'; }

namespace relatorios::teste {

struct PalavraPdf {
    int pagina = 1;
    double esquerda = 0, topo = 0, direita = 0, base = 0;   // mm
    QString texto;
};

struct LeituraPdf {
    int paginas = 0;
    double largura = 0, altura = 0;                // mm, first page
    QStringList texto_paginas;                     // pdftotext -layout, one per page
    std::vector<PalavraPdf> palavras;              // pdftotext -bbox

    // The first word equal to `texto` on `pagina` (0: any page); fails the test when absent
    // (and gives a word at the corner).
    PalavraPdf palavra(const QString& texto, int pagina = 0) const;
    // The layout text's lines of a page, blanks collapsed.
    QStringList linhas(int pagina) const;
    // Every page's lines, in order.
    QStringList linhas_todas() const;

    QString arquivo;
    // The text whose characters lie inside a box of the page (mm), blanks trimmed.
    QString texto_area(int pagina, double esquerda, double topo, double largura, double altura) const;
    // The colours (0xRRGGBB) of the shapes filled on a page, one per filled path outside the
    // fonts' glyphs, as poppler's SVG output draws them (pdftocairo -svg).
    std::vector<uint32_t> preenchimentos(int pagina) const;
    // Raster images of the whole file (pdfimages -list).
    int imagens() const;
};

LeituraPdf le_pdf(const QString& arquivo);

}  // namespace relatorios::teste
