#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl diagnostico [--pasta DIR] [--dias-backup N]
int executa_diagnostico(Contexto& contexto);
}  // namespace quiralctl
