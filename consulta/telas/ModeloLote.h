// The lot grid's model: one row per item in the lot's current order, the columns the screen
// chooses, and the row's text colour from its result (blue "0", red "1", silver "9"); a row whose
// result changed since the document's last consultation is bold on a yellow ground. Only rows
// that changed are repainted.
#pragma once

#include "consulta/lote/ItemLote.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace consulta {

struct ColunaLote {
    QString titulo;
    int largura = 0;                                   // pixels; 0 leaves the view's default
    std::function<QString(std::size_t linha)> texto;
    bool alinha_direita = false;
};

class ModeloLote : public QAbstractTableModel {
public:
    ModeloLote(std::function<std::size_t()> tamanho, std::function<ResultadoItem(std::size_t)> resultado,
               std::function<bool(std::size_t)> mudou, QObject* pai = nullptr);

    void define_colunas(std::vector<ColunaLote> colunas);
    const std::vector<ColunaLote>& colunas() const { return colunas_; }

    // The item at `linha` changed (its result, its sum): that row is repainted.
    void linha_mudou(std::size_t linha);
    // Items came or went, or the order changed.
    void tudo_mudou();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    std::function<std::size_t()> tamanho_;
    std::function<ResultadoItem(std::size_t)> resultado_;
    std::function<bool(std::size_t)> mudou_;
    std::vector<ColunaLote> colunas_;
};

// The text colour of a row by its result; invalid (the view's own) when not consulted.
QColor Cor_resultado(ResultadoItem resultado);

}  // namespace consulta
