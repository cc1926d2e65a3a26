// The history list of a filter written to a spreadsheet: the list statement run again with the
// same filter and every row streamed to the writer as it is fetched, not only the rows the
// screen has read. The columns are the list's, with the date, time and value typed.
#pragma once

#include "historico/PesquisaHistorico.h"

#include "db/Banco.h"
#include "exportacao/SaidaPlanilha.h"

namespace historico {

inline const QString nome_planilha_historico = QStringLiteral("Histórico de Consultas");

exportacao::TabelaPlanilha Tabela_historico();

// Writes the rows of `filtro` in the list's order (abre, linha..., fecha). Database errors go
// on to the caller; the writer removes its incomplete file.
void Exporta_historico(db::Transacao& transacao, const FiltroHistorico& filtro, exportacao::SaidaPlanilha& saida);

}  // namespace historico
