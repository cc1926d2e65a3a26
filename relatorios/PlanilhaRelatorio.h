// A report's rows as a spreadsheet: the same query and calculated fields as the printed report,
// one row per detail line, the columns a report chooses by field name with their titles and
// kinds (money and dates stay numbers and dates). Headers, groups and totals are the printed
// report's; the spreadsheet is the plain table, ready for filters and sums.
#pragma once

#include "exportacao/SaidaPlanilha.h"
#include "relatorios/BorderoConsultas.h"
#include "relatorios/FonteDados.h"

#include <vector>

namespace relatorios {

struct CampoPlanilha {
    QString campo;                        // the row's field (upper case), calculated ones included
    exportacao::ColunaPlanilha coluna;    // title and kind
};

// A field's value as a cell of kind `tipo`: texts trimmed, numbers in texts read, a value that
// does not read as the kind written as its text.
exportacao::Celula Celula_relatorio(const Valor& valor, exportacao::TipoColuna tipo);

// Streams `fonte`'s rows, each with `calculados` computed in order, as the columns `campos`
// (abre, linha..., fecha).
void Exporta_linhas(const QString& nome, const std::vector<CampoPlanilha>& campos,
                    const std::vector<CampoCalculado>& calculados, FonteDados& fonte, exportacao::SaidaPlanilha& saida);

// Runs `sql` on `transacao` and streams its rows as above.
void Exporta_consulta(db::Transacao& transacao, const SqlRelatorio& sql, const QString& nome,
                      const std::vector<CampoPlanilha>& campos, const std::vector<CampoCalculado>& calculados,
                      exportacao::SaidaPlanilha& saida);

}  // namespace relatorios
