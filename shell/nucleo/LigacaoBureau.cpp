/*
 * Loads the bureau library into the data module and tells the user when that fails. Only
 * ErroLigacao becomes a message and false; other exceptions reach the caller. A failed load leaves
 * dm.ligacao_bureau as it was, because the assignment comes after construction.
 */
#include "shell/nucleo/LigacaoBureau.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/nucleo/DM_global.h"

namespace nucleo {

bool Carrega_ligacao_bureau(TDM_global& dm) {
    try {
        dm.ligacao_bureau = std::make_unique<quiral::bureau::LigacaoVelune>(
            quiral::PastaInstalacao::biblioteca_bureau().toStdString());
        return true;
    } catch (const quiral::bureau::ErroLigacao& e) {
        quiral::Mensagem::erro(quiral::titulo_erro_padrao, QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace nucleo
