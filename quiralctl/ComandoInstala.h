#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl instala [DIR] [--programas]
int executa_instala(Contexto& contexto);
}  // namespace quiralctl
