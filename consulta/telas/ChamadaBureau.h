// The bureau call of one consultation over the configured access mode: X.25 (connect, then
// query), TCP over dial-up (connect, query, hang up) or TCP over broadband (query alone).
// Every library call runs through the call runner, so the window stays alive meanwhile.
#pragma once

#include "ParametrosTela.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace quiral::bureau { class LigacaoVelune; }

namespace consulta {

inline const QString texto_falha_x25 =
    QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.");

struct ChamadaConsulta {
    const ParametrosTela& param;
    std::string usuario, senha;   // v_usuario, v_senha
    // Built right before the query: the cheque screen chooses its product there.
    std::function<std::vector<std::string>(bool x25)> argumentos;
    // Set while the X.25 dial and query run (v_discando).
    std::function<void(bool)> discando;
};

// The raw answer, decoded from Windows-1252. X.25: a connect status other than 0 makes the
// connect text the answer; any failure of that path is reported as texto_falha_x25 (Erro).
QString Executa_chamada(quiral::bureau::LigacaoVelune& ligacao, const ChamadaConsulta& chamada);

// The bytes the library takes: Windows-1252. A character outside it is refused (Erro).
std::string Para_biblioteca(const std::string& utf8);

}  // namespace consulta
