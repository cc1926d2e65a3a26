#include "quiralctl/VersaoPrograma.h"

// Given by the packaging (cmake/Pacote.cmake) to this file alone, so a new version rebuilds
// only it.
#ifndef QUIRAL_VERSAO
#define QUIRAL_VERSAO "desenvolvimento"
#endif

namespace quiralctl {

const char* versao_programa() { return QUIRAL_VERSAO; }

}  // namespace quiralctl
