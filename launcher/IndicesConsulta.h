// Indexes that searches of a large consultation journal need (by document, by date and time,
// by operator login). They are not part of any dated step: this step runs after the dated
// ones, drops the indexes an earlier version made and no longer needs, creates only the
// indexes that are absent and leaves DT_VERSAO alone.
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

// One change the step made: an index created, or a retired one dropped.
struct MudancaIndice {
    std::string nome;
    bool criado = true;
};
using AoMudarIndice = std::function<void(const MudancaIndice&)>;

// The journal's indexes, in the order they are created.
const std::vector<IndiceConsulta>& indices_consulta();
// Indexes of earlier versions that the ones above replace.
const std::vector<std::string>& indices_retirados();

// Drops each retired index still present, then creates each absent one (both looked up in
// RDB$INDICES), committing each change with the context retained; `ao_mudar` hears each.
// On failure rolls back with the context retained and passes the error on; the changes made
// before it stay.
void cria_indices_consulta(db::Transacao& transacao, const AoMudarIndice& ao_mudar = {});

}  // namespace migracao
