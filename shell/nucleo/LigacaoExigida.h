// What every bureau action checks before asking anything: that a link library is bound.
#pragma once

#include "shell/comum/Erro.h"
#include "shell/nucleo/ContextoTela.h"

namespace nucleo {

// The bound library; refuses with quiral::Erro when none is (some tests run without one).
inline quiral::bureau::LigacaoVelune& Exige_ligacao(const ContextoTela& contexto) {
    if (!contexto.ligacao) throw quiral::Erro(QStringLiteral("A biblioteca de ligação com o bureau não está carregada."));
    return *contexto.ligacao;
}

}  // namespace nucleo
