/*
 * Compares the requested operation with its own flag in the loaded rights and throws that
 * operation's message when the flag is off; a granted operation simply returns.
 */
#include "seguranca/usuarios/DireitosCadastro.h"

#include "shell/comum/Erro.h"

namespace seguranca {

void Verifica_direito(const nucleo::Direitos& direitos, Operacao operacao) {
    switch (operacao) {
        case Operacao::Inclusao:
            if (!direitos.inclusao) throw quiral::Erro(MSG_SEM_INCLUSAO);
            break;
        case Operacao::Alteracao:
            if (!direitos.alteracao) throw quiral::Erro(MSG_SEM_ALTERACAO);
            break;
        case Operacao::Exclusao:
            if (!direitos.exclusao) throw quiral::Erro(MSG_SEM_EXCLUSAO);
            break;
    }
}

}  // namespace seguranca
