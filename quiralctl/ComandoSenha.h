#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl senha USUARIO [--senha-stdin]
int executa_senha_usuario(Contexto& contexto);
}  // namespace quiralctl
