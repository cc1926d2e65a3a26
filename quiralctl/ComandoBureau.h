#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl bureau [--host H] [--porta P] [--operador CODIGO --senha-operador S --nome NOME]
int executa_bureau(Contexto& contexto);
}  // namespace quiralctl
