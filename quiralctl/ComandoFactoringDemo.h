#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl factoring-demo --pasta DIR [--instalacao PASTA] [--data AAAA-MM-DD] [--titulos N]
int executa_factoring_demo(Contexto& contexto);
}  // namespace quiralctl
