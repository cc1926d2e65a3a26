// quiralctl's update commands: "publica" (the server side: keys and signed notifications) and
// "atualizacao" (points an installation at its update server).
#pragma once

#include "quiralctl/Contexto.h"

namespace atualizacao {

int executa_publica(quiralctl::Contexto& contexto);
int executa_atualizacao(quiralctl::Contexto& contexto);

}  // namespace atualizacao
