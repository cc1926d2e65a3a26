// What the consultation screen a test opened last keeps for itself (its last answer's code,
// whether it is dialling, its product).
#pragma once

#include "consulta/telas/TelaExecucao.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

#include <stdexcept>

inline const consulta::EstadoTela& estado_tela(const AmbienteConsulta& amb) {
    const auto& telas = amb.telas();
    for (auto t = telas.rbegin(); t != telas.rend(); ++t)
        if (auto* tela = qobject_cast<consulta::TelaExecucao*>(t->data())) return tela->estado_tela();
    throw std::logic_error("no consultation screen open");
}
