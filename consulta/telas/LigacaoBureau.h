// The bureau link the consultation screens call. Zelvo hands over the binding it made at
// start; without one, the library of the install folder is bound on first use.
#pragma once

namespace quiral::bureau { class LigacaoVelune; }

namespace consulta {

void Define_ligacao_bureau(quiral::bureau::LigacaoVelune* ligacao);
// Throws quiral::Erro when the library cannot be bound.
quiral::bureau::LigacaoVelune& Ligacao_bureau();

}  // namespace consulta
