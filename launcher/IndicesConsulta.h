// Indexes that searches of a large consultation journal need (by document, by date and time,
// by operator login). They are not part of any dated step: this step runs after the dated
// ones, creates only the indexes that are absent and leaves DT_VERSAO alone.
#pragma once

#include "db/Banco.h"

#include <functional>
#include <string>
#include <vector>

namespace migracao {

struct IndiceConsulta {
    std::string nome;      // "IX_CONSULTA_DOCUMENTO"
    std::string criacao;   // its CREATE INDEX statement
};

// The journal's indexes, in the order they are created.
const std::vector<IndiceConsulta>& indices_consulta();

// Creates each absent index (looked up in RDB$INDICES) and commits with the context retained;
// `ao_criar` hears each name created. On failure rolls back with the context retained and
// passes the error on; the indexes created before it stay.
void cria_indices_consulta(db::Transacao& transacao,
                           const std::function<void(const std::string&)>& ao_criar = {});

}  // namespace migracao
