/*
 * Gives every caller the same bureau binding: the one handed over, or else one built at the first
 * request and kept.
 */
#include "LigacaoBureau.h"

#include "LigacaoVelune.h"

#include "shell/comum/Erro.h"
#include "shell/comum/PastaInstalacao.h"

#include <memory>

namespace consulta {
namespace {

// Borrowed and not deleted here; setting null returns callers to the own binding.
quiral::bureau::LigacaoVelune* definida = nullptr;

}  // namespace

void Define_ligacao_bureau(quiral::bureau::LigacaoVelune* ligacao) { definida = ligacao; }

quiral::bureau::LigacaoVelune& Ligacao_bureau() {
    if (definida) return *definida;
    static std::unique_ptr<quiral::bureau::LigacaoVelune> propria;
    // A constructor that throws leaves propria empty, so the next call tries again.
    if (!propria) {
        try {
            propria = std::make_unique<quiral::bureau::LigacaoVelune>(
                quiral::PastaInstalacao::biblioteca_bureau().toStdString());
        } catch (const quiral::bureau::ErroLigacao& e) {
            throw quiral::Erro(e.what());
        }
    }
    return *propria;
}

}  // namespace consulta
