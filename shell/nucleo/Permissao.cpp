#include "shell/nucleo/Permissao.h"

#include <stdexcept>

#include "shell/nucleo/DM_global.h"
#include "shell/comum/Mensagem.h"

namespace nucleo {

bool Verifica_permissao(TDM_global& dm, const std::string& tela) {
    if (!dm.qr_permissao) throw std::logic_error("Verifica_permissao: query not prepared");
    if (Aplica_permissao(dm.estado, *dm.qr_permissao, tela)) return true;
    quiral::Mensagem::erro(quiral::titulo_atencao, QString::fromUtf8(texto_sem_permissao));
    return false;
}

}  // namespace nucleo
