#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl relatorio consultas --pdf|--xlsx|--csv ARQUIVO [--resumido] [--produto N] [--login LOGIN]
//                               [--inicio dd/mm/aaaa --final dd/mm/aaaa] [--resultado nc|rg]
//                               [--ordem data|documento|cheque] [--pasta DIR]
// quiralctl relatorio registros --pdf|--xlsx|--csv ARQUIVO --tipo cheque|pefin --situacao inclusao|exclusao
//                               [--cic DOCUMENTO] [--inicio dd/mm/aaaa --final dd/mm/aaaa]
//                               [--ordem data|documento] [--pasta DIR]   (when registro/ is built)
int executa_relatorio(Contexto& contexto);
}  // namespace quiralctl
