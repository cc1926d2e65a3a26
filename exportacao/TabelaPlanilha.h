// A spreadsheet's description: its sheet name and its columns, each with a title and a kind,
// and a row as one typed cell per column. Money stays centavos up to the writer.
#pragma once

#include "db/Centavos.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <variant>
#include <vector>

namespace exportacao {

enum class TipoColuna { texto, inteiro, dinheiro, data, hora };

struct ColunaPlanilha {
    QString titulo;
    TipoColuna tipo = TipoColuna::texto;
};

struct TabelaPlanilha {
    QString nome;   // the sheet's name (the writer makes it a valid one)
    std::vector<ColunaPlanilha> colunas;
};

// An empty cell, or the value of the column's kind: texto QString, inteiro int64_t, dinheiro
// db::Centavos, data QDate, hora QTime. A text is taken in any column (a value that did not
// read as its kind is written as it stands rather than lost).
using Celula = std::variant<std::monostate, QString, int64_t, db::Centavos, QDate, QTime>;
using LinhaPlanilha = std::vector<Celula>;

// Whether `celula` may stand in a column of kind `tipo` (an empty cell stands anywhere).
bool Celula_do_tipo(const Celula& celula, TipoColuna tipo);

}  // namespace exportacao
