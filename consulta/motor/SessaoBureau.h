// One connection to the bureau over the access mode of the parameter row: X.25 connects once
// and then queries; TCP over dial-up connects, queries and hangs up; TCP over broadband only
// queries. A single consultation opens one session for its item; a lot opens one for all.
// Every library call runs through the call runner, so a window stays alive meanwhile.
#pragma once

#include "consulta/entrada/Slots.h"
#include "db/tabelas/Param.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quiral::bureau { class LigacaoVelune; }

namespace consulta {

inline const QString texto_falha_x25 =
    QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.");

// The bureau operator login in use (v_usuario, v_senha).
struct Operador {
    std::string usuario, senha;
};

class SessaoBureau {
public:
    // `discando` is told when an X.25 dial or query starts and when the session ends (v_discando).
    SessaoBureau(quiral::bureau::LigacaoVelune& ligacao, const db::Param& param, Operador operador,
                 std::function<void(bool)> discando = {});
    ~SessaoBureau();
    SessaoBureau(const SessaoBureau&) = delete;
    SessaoBureau& operator=(const SessaoBureau&) = delete;

    // X.25: ConectarX25. When its status is not 0, its text is the answer and no query may
    // follow: that text is returned. A status that is not a number is reported as
    // texto_falha_x25, a line break and the library's text. Dial-up: DialUPConectar (its answer
    // is not looked at). Broadband: nothing. Any other failure on the X.25 path is reported as
    // texto_falha_x25.
    std::optional<QString> abre();

    // One query with the 30 slots; the raw answer, decoded from Windows-1252.
    QString consulta(const Slots& valores);

    // Dial-up: DialUPDesconectar (not called when a query failed: the operator sees the failure
    // and the line stays as the library left it).
    void encerra();

    // Stops the dial or transfer under way; safe from the interface thread during a call.
    void cancela();

private:
    std::string chama_x25(const std::function<std::string()>& chamada);

    quiral::bureau::LigacaoVelune& ligacao_;
    const db::Param& param_;
    Operador operador_;
    std::function<void(bool)> discando_;
};

// The bytes the library takes: Windows-1252. A character outside it is refused (quiral::Erro
// naming the text), on every access mode.
std::string Para_biblioteca(const std::string& utf8);

}  // namespace consulta
