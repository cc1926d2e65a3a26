// Builders for the items every layout is made of, and the page footer all reports share.
#pragma once

#include "relatorios/LayoutRelatorio.h"

namespace relatorios {

// Fixed text at a place of its band (millimetres from the band's top left).
Item item_texto(double esquerda, double topo, double largura, const QString& texto,
                Alinhamento alinhamento = Alinhamento::esquerda, bool negrito = false);
// A field of the current row, at the band's top, with an optional display mask.
Item item_campo(double esquerda, double largura, const QString& campo, Alinhamento alinhamento = Alinhamento::esquerda,
                const QString& mascara = {});
// A bar chart filling a box of its band, over the rows of `escopo`.
Item item_grafico(double esquerda, double topo, double largura, double altura, GraficoItem grafico,
                  Escopo escopo = Escopo::relatorio);
// A horizontal line.
Item item_linha(double esquerda, double topo, double largura);

// "SISTEMA GESTOR DE CRÉDITO" at the left, the printing date and time in the middle and
// "Página n" at the right, under a line as wide as the printable width.
Banda Rodape_padrao(double largura);

}  // namespace relatorios
