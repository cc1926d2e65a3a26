#pragma once
#include "quiralctl/Contexto.h"
namespace quiralctl {
// quiralctl senha USUARIO [--stdin]
int executa_senha_usuario(Contexto& contexto);
}  // namespace quiralctl
