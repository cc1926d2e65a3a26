/*
 * Presents the lot as a table without copying it: size, result and changed mark are asked from
 * callbacks whenever the view needs them, and each column brings its own text function. The model
 * cannot notice a change in the lot, so the owner must report it, through linha_mudou for one row
 * or tudo_mudou when the rows themselves differ.
 */
#include "consulta/telas/ModeloLote.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace consulta {

QColor Cor_resultado(ResultadoItem resultado) {
    switch (resultado) {
    case ResultadoItem::Nada: return QColor(Qt::blue);
    case ResultadoItem::Restricao: return QColor(Qt::red);
    case ResultadoItem::Falha: return QColor(0xC0, 0xC0, 0xC0);   // silver
    // Leaves the switch for the invalid colour below, which data turns into an empty answer.
    case ResultadoItem::NaoConsultado: break;
    }
    return {};
}

ModeloLote::ModeloLote(std::function<std::size_t()> tamanho, std::function<ResultadoItem(std::size_t)> resultado,
                       std::function<bool(std::size_t)> mudou, QObject* pai)
    : QAbstractTableModel(pai), tamanho_(std::move(tamanho)), resultado_(std::move(resultado)), mudou_(std::move(mudou)) {}

void ModeloLote::define_colunas(std::vector<ColunaLote> colunas) {
    beginResetModel();
    colunas_ = std::move(colunas);
    endResetModel();
}

void ModeloLote::linha_mudou(std::size_t linha) {
    const int l = static_cast<int>(linha);
    // The result affects the look of the whole row, so all its columns are reported: 0 to 4 when
    // there are five. The row must exist and columns must be defined, or index gives an invalid
    // index.
    emit dataChanged(index(l, 0), index(l, columnCount() - 1));
}

void ModeloLote::tudo_mudou() {
    // The lot has already changed by now; the empty reset makes the views read size and rows
    // afresh.
    beginResetModel();
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int ModeloLote::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(tamanho_()); }

int ModeloLote::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLote::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const auto linha = static_cast<std::size_t>(indice.row());
    const ColunaLote& coluna = colunas_[static_cast<std::size_t>(indice.column())];
    switch (papel) {
    case Qt::DisplayRole: return coluna.texto(linha);
    case Qt::ForegroundRole: {
        const QColor cor = Cor_resultado(resultado_(linha));
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::FontRole: {
        if (!mudou_(linha)) return {};
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    case Qt::BackgroundRole: return mudou_(linha) ? QVariant(QBrush(QColor(0xFF, 0xF2, 0xA8))) : QVariant();
    case Qt::TextAlignmentRole:
        return coluna.alinha_direita ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default: return {};
    }
}

QVariant ModeloLote::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Vertical headers get no text, so rows show no number from here.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 ||
        secao >= static_cast<int>(colunas_.size()))
        return {};
    return colunas_[static_cast<std::size_t>(secao)].titulo;
}

}  // namespace consulta
