#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl relatorio consultas --pdf ARQUIVO [--resumido] [--produto N] [--login LOGIN]
//                               [--inicio dd/mm/aaaa --final dd/mm/aaaa] [--resultado nc|rg]
//                               [--ordem data|documento|cheque] [--pasta DIR]
int executa_relatorio(Contexto& contexto);
}  // namespace quiralctl
