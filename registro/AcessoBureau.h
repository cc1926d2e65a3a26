// What every registration call carries besides its form: the bureau's host and port (these
// calls go over TCP only) and the bureau operator login in use.
#pragma once

#include "bureau/DadosAcesso.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace quiral::bureau { class LigacaoVelune; }

namespace registro {

using quiral::bureau::AcessoBureau;

// Calls the export `exportacao` ("RegistroCheque", "CancelamentoSPC", ...) with the texts
// given (UTF-8, sent as Windows-1252) through the call runner, so the window stays alive;
// returns the answer decoded. A text the library cannot take, a missing export or the
// runner's refusal throws.
QString Chama_registro(quiral::bureau::LigacaoVelune& ligacao, std::string_view exportacao,
                       const std::vector<std::string>& argumentos);

}  // namespace registro
