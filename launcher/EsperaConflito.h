// Several workstations may start the launcher together after an update. The second one meets
// the first's uncommitted work as a database conflict; it waits for it and looks again, and
// finds the work done, instead of failing the start-up.
#pragma once

#include "db/Banco.h"

#include <chrono>
#include <functional>

namespace migracao {

using Repetivel = bool (*)(const db::ErroBanco&);

inline bool por_conflito(const db::ErroBanco& erro) { return erro.conflito(); }
inline bool por_conflito_ou_metadados(const db::ErroBanco& erro) { return erro.conflito() || erro.metadados_recusados(); }

// Runs `tenta` while `pendente()` says the work is still to do. An error `repetivel` accepts
// waits a moment and looks again, for up to `limite`; any other error, or one past the limit,
// is passed on. True when `tenta` ran to the end, false when the work was found done.
bool repete_em_conflito(const std::function<bool()>& pendente, const std::function<void()>& tenta,
                        Repetivel repetivel = por_conflito,
                        std::chrono::milliseconds limite = std::chrono::minutes(2));

}  // namespace migracao
