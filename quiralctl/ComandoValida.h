#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl valida [--produto N]: one verdict per line of standard input.
int executa_valida_linhas(Contexto& contexto);
}  // namespace quiralctl
