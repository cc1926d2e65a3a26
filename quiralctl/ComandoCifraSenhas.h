#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl cifra-senhas [--pasta DIR]
int executa_cifra_senhas(Contexto& contexto);
}  // namespace quiralctl
