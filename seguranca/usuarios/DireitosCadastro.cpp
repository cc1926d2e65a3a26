#include "seguranca/usuarios/DireitosCadastro.h"

#include "shell/comum/Erro.h"

namespace seguranca {

void Verifica_direito(const nucleo::EstadoExecucao& estado, Operacao operacao) {
    switch (operacao) {
        case Operacao::Inclusao:
            if (!estado.v_inclusao) throw quiral::Erro(MSG_SEM_INCLUSAO);
            break;
        case Operacao::Alteracao:
            if (!estado.v_alteracao) throw quiral::Erro(MSG_SEM_ALTERACAO);
            break;
        case Operacao::Exclusao:
            if (!estado.v_exclusao) throw quiral::Erro(MSG_SEM_EXCLUSAO);
            break;
    }
}

}  // namespace seguranca
