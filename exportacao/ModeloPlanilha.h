// Any table model written as it shows, column by column as its header names them: a column
// whose every filled cell reads as pt_BR money ("1.234,56") becomes money, as a date
// (dd/mm/aaaa) a date, as a time (hh:mm:ss) a time; anything else stays text (documents and
// codes keep their leading zeros). Columns added to a model later come along by themselves.
#pragma once

#include "exportacao/SaidaPlanilha.h"

#include <QAbstractItemModel>

#include <functional>
#include <vector>

namespace exportacao {

// `colunas`: the model's columns to write, in order (empty: all of them); `linha_visivel`: the
// rows to write (empty: all of them).
void Exporta_modelo(const QAbstractItemModel& modelo, const QString& nome, SaidaPlanilha& saida,
                    std::vector<int> colunas = {}, const std::function<bool(int)>& linha_visivel = {});

// The cell a shown text gives in a column of kind `tipo` (the text itself when it does not read).
Celula Celula_do_texto(const QString& texto, TipoColuna tipo);
// The kind a shown text reads as on its own (texto when none).
TipoColuna Tipo_do_texto(const QString& texto);

}  // namespace exportacao
