// Signing a Quiral user on from the command line, with the sign-on dialog's rules.
#pragma once

#include "quiralctl/Contexto.h"

#include "db/Banco.h"
#include "shell/nucleo/EstadoExecucao.h"

#include <string>

namespace lancador { class Lancador; }

namespace quiralctl {

// The first line of standard input with `da_entrada`, else typed at the terminal after `prompt`.
// Throws when there is none.
std::string Le_senha(Contexto& contexto, bool da_entrada, const std::string& prompt);

// Unknown, cancelled, without a password or with the wrong one are refused (thrown with the
// dialog's sentence); on success `estado` holds the signed-on user.
void Entra(db::Transacao& transacao, nucleo::EstadoExecucao& estado, const std::string& chave,
           const std::string& usuario, const std::string& senha);

// Connects the installation's database (transaction started), signs `usuario` on (any case)
// and passes the permission gate of `tela` (none when empty); throws with the reason otherwise.
void Entra_na_instalacao(Contexto& contexto, lancador::Lancador& lancador, nucleo::EstadoExecucao& estado,
                         const std::string& usuario, const std::string& senha, const std::string& tela);

}  // namespace quiralctl
