// Screens that came after the dated steps (the consultation dashboard, the changes report). Like
// the journal's indexes, they are not a dated step: this step runs after the dated ones, inserts
// each screen's TELAS row that is absent, grants it in full to the administrator profile (1) at
// that moment, and leaves DT_VERSAO alone. A row already present is left as it is, and so are
// the grants an administrator changed since.
#pragma once

#include "db/Banco.h"

#include <string>
#include <vector>

namespace migracao {

struct TelaRecente {
    std::string tela;        // "F_PAINEL"
    std::string descricao;   // "Painel de Consultas" (TELAS.DESCRICAO, 30 characters at most)
};

// The screens this step adds, in the order they are inserted.
const std::vector<TelaRecente>& telas_recentes();

// Inserts each absent screen with its grant to profile 1 and commits with the context retained;
// returns how many it inserted. On failure rolls back with the context retained and passes the
// error on.
int cria_telas_recentes(db::Transacao& transacao);

}  // namespace migracao
