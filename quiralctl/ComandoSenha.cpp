#include "quiralctl/ComandoSenha.h"

#include "seguranca/SenhaCli.h"

namespace quiralctl {

int executa_senha_usuario(Contexto& contexto) {
    return executa_senha(contexto.argumentos, contexto.entrada, contexto.saida, contexto.erro);
}

}  // namespace quiralctl
