#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl migra [--pasta DIR]
int executa_migra(Contexto& contexto);
}  // namespace quiralctl
