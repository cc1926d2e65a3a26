// A fresh password-encoding key for a new installation.
#pragma once

#include <string>

namespace quiralctl {

// `tamanho` lower-case letters from the system's cryptographic generator, without modulo bias.
std::string chave_aleatoria(size_t tamanho = 11);

}  // namespace quiralctl
