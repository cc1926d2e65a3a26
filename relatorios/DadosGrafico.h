// A bar chart as data, without painting: one bar per category, each bar the stack of its
// series' values. The report engine fills it from a report's rows (GraficoItem); screens fill
// it from their own queries; DesenhoGrafico paints it the same way on every device.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace relatorios {

struct SerieGrafico {
    QString nome;        // the legend's text
    uint32_t cor = 0;    // 0xRRGGBB
};

struct DadosGrafico {
    QString titulo;                              // above the legend; empty: none
    QStringList categorias;                      // the bars' labels, left to right
    std::vector<SerieGrafico> series;            // stacked from the axis up, legend order
    std::vector<std::vector<int64_t>> valores;   // [category][series]

    // Adds `valor` to a category's series, appending the category when new.
    void soma(const QString& categoria, std::size_t serie, int64_t valor);
    int64_t total(std::size_t categoria) const;
    int64_t maior_total() const;
};

// What a chart item of a layout draws: bars labelled by a field of the rows, each series the
// sum of a numeric field over the rows of the item's scope.
struct SerieCampo {
    QString nome;
    QString campo;
    uint32_t cor = 0;
};

struct GraficoItem {
    QString titulo;
    QString campo_categoria;
    std::vector<SerieCampo> series;
};

}  // namespace relatorios
