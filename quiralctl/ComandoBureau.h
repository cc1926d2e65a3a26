#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl bureau [--host H] [--porta P] [--operador CODIGO --senha-stdin --nome NOME]
int executa_bureau(Contexto& contexto);
}  // namespace quiralctl
