/*
 * Encodes the texts for the library, makes the call inside the call runner and decodes the answer
 * into a QString.
 */
#include "registro/AcessoBureau.h"

#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/motor/SessaoBureau.h"
#include "shell/comum/Win1252.h"

namespace registro {

QString Chama_registro(quiral::bureau::LigacaoVelune& ligacao, std::string_view exportacao,
                       const std::vector<std::string>& argumentos) {
    std::vector<std::string> bytes;
    bytes.reserve(argumentos.size());
    for (const auto& a : argumentos) bytes.push_back(consulta::Para_biblioteca(a));
    const std::string nome(exportacao);
    // The lambda owns copies of the name and the texts but only refers to ligacao, which must
    // outlive the call.
    const std::string resposta =
        quiral::bureau::ExecutorChamada::executa([&ligacao, nome, bytes] { return ligacao.chama(nome, bytes); });
    return QString::fromStdString(quiral::win1252_para_utf8(resposta));
}

}  // namespace registro
