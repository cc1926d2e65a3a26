#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl lote --produto N --usuario NOME [--senha-stdin] [--operador CODIGO] [--resultado ARQ.csv]
//                [--pasta DIR] ARQUIVO
int executa_lote(Contexto& contexto);
}  // namespace quiralctl
