// The journal's daily counts: CONSULTA_DIA holds, per day, bureau login and result ("Nada
// consta" or "Com registro"), how many consultations CONSULTA has, kept by a trigger on
// CONSULTA. The consultation panel adds these few rows up instead of reading every journal
// row of its period (Firebird reads a table row for each row an index finds).
//
// Not a dated step: like the journal's indexes it runs after the dated ones, creates only what
// is missing and leaves DT_VERSAO alone. The trigger is created and the existing journal counted
// in one commit, so nothing is counted twice. A consultation another workstation commits while
// that commit is made (the count takes seconds on a million rows) would be missed: the step runs
// as the launcher starts after an update, when the journal is normally quiet.
//
// Rows are sums, not keys: two workstations journaling the same day, login and result at the
// same moment would collide on one row, so the loser of that race adds its own row instead of
// failing the consultation's journal write. Readers always SUM(QUANTIDADE).
#pragma once

#include "db/Banco.h"

namespace migracao {

// CONSULTA_DIA.REGISTRO: 0 "Nada consta" (RESULTADO '0'), 1 "Com registro" (anything else,
// a missing result included).
inline constexpr const char* tabela_resumo_consultas = "CONSULTA_DIA";

// Creates what is missing (table, index, procedure, trigger with the count of the existing
// journal); true when it created the trigger now. Waits for another launcher doing the same.
bool cria_resumo_consultas(db::Transacao& transacao);

}  // namespace migracao
