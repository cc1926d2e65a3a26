#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl backup --usuario NOME [--senha-stdin] [--destino ARQUIVO] [--pasta DIR]
int executa_backup(Contexto& contexto);
// quiralctl restaura [--pasta DIR] ARQUIVO DESTINO.gdb
int executa_restaura(Contexto& contexto);
}  // namespace quiralctl
