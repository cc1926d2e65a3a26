/*
 * Hands the context's arguments and streams to seguranca::executa_senha, whose result becomes the
 * exit code.
 */
#include "quiralctl/ComandoSenha.h"

#include "seguranca/SenhaCli.h"

using seguranca::executa_senha;

namespace quiralctl {

int executa_senha_usuario(Contexto& contexto) {
    return executa_senha(contexto.argumentos, contexto.entrada, contexto.saida, contexto.erro);
}

}  // namespace quiralctl
