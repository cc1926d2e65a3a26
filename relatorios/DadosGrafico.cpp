/*
 * Accumulates amounts in a category-by-series table, keeping valores parallel to categorias, and
 * derives the bar totals from it.
 */
#include "relatorios/DadosGrafico.h"

#include <algorithm>

namespace relatorios {

void DadosGrafico::soma(const QString& categoria, std::size_t serie, int64_t valor) {
    qsizetype i = categorias.indexOf(categoria);
    if (i < 0) {
        categorias << categoria;
        // The row gets one zero per series present now, so fill series first: a serie index beyond
        // the row is ignored.
        valores.emplace_back(series.size(), 0);
        i = categorias.size() - 1;
    }
    if (serie < valores[std::size_t(i)].size()) valores[std::size_t(i)][serie] += valor;
}

int64_t DadosGrafico::total(std::size_t categoria) const {
    int64_t t = 0;
    if (categoria < valores.size())
        for (int64_t v : valores[categoria]) t += v;
    return t;
}

int64_t DadosGrafico::maior_total() const {
    int64_t maior = 0;
    for (std::size_t c = 0; c < valores.size(); ++c) maior = std::max(maior, total(c));
    return maior;
}

}  // namespace relatorios
