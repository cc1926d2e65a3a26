// Signing a Quiral user on from the command line, with the sign-on dialog's rules.
#pragma once

#include "quiralctl/Contexto.h"

#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/SessaoUsuario.h"

#include <string>

namespace lancador { class Lancador; }

namespace quiralctl {

// The first line of standard input with `da_entrada`, else typed at the terminal after `prompt`.
// Throws when there is none.
std::string Le_senha(Contexto& contexto, bool da_entrada, const std::string& prompt);

// A command's session and the rights the gate of its screen granted.
struct EntradaCli {
    nucleo::Sessao sessao;
    nucleo::Direitos direitos;
};

// Connects the installation's database (transaction started), signs `usuario` on (any case)
// and passes the permission gate of `tela` (none when empty); throws with the reason otherwise.
EntradaCli Entra_na_instalacao(Contexto& contexto, lancador::Lancador& lancador, const std::string& usuario,
                               const std::string& senha, const std::string& tela);

}  // namespace quiralctl
