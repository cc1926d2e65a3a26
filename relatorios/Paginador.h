// Lays a report out on pages without painting: which bands land on which page, where (mm from
// the paper's top-left corner) and with which texts. Tests read the result directly; the
// painter (DesenhoRelatorio) only draws it.
#pragma once

#include "relatorios/FonteDados.h"
#include "relatorios/LayoutRelatorio.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace relatorios {

struct ElementoPosto {
    bool linha = false;                           // a horizontal line, else a text or a chart
    double esquerda = 0, topo = 0, largura = 0, altura = 0;   // mm from the paper's corner
    QString texto;
    Alinhamento alinhamento = Alinhamento::esquerda;
    bool negrito = false;
    double tamanho_fonte = 8;
    std::shared_ptr<const DadosGrafico> grafico;  // a chart filling the box, with its data
};

struct BandaPosta {
    TipoBanda tipo = TipoBanda::detalhe;
    double topo = 0, altura = 0;                  // mm from the paper's top edge
    std::vector<ElementoPosto> elementos;

    // The band's texts joined by " | " in the order of the layout, for tests and logs.
    QString resumo() const;
};

struct PaginaPosta {
    int numero = 1;
    std::vector<BandaPosta> bandas;
};

struct DocumentoPosto {
    QString titulo;
    Papel papel = Papel::A4;
    double largura = 210, altura = 297;           // mm
    QString fonte = QStringLiteral("Arial");
    std::vector<PaginaPosta> paginas;
};

// Reads every row of `fonte` and lays the report out. Page header (and the column headings)
// open every page, the page footer closes it just above the bottom margin; a band that would
// cross the footer goes to the next page, and a group header goes with its first detail line.
// With no row, the page header and footer and the summary (totals 0) still print.
DocumentoPosto monta_paginas(const Layout& layout, const Pagina& pagina, FonteDados& fonte,
                             const QDateTime& impressao);

}  // namespace relatorios
