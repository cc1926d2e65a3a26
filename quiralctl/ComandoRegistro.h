#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl registro inclui|exclui --tipo cheque|pefin --usuario NOME [--senha-stdin] [--confere]
//                   [--resultado F.csv] ARQUIVO
int executa_registro(Contexto& contexto);
}  // namespace quiralctl
