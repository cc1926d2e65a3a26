// quiralctl relatorio mudancas: the documents whose answer changed between their last two
// consultations, written to PDF.
#pragma once

#include "quiralctl/Argumentos.h"
#include "quiralctl/Contexto.h"

#include <set>
#include <string>

namespace quiralctl {

// The options "relatorio mudancas" takes besides --pdf, --inicio and --final.
inline const std::set<std::string> opcoes_relatorio_mudancas{"produto"};

extern const char* const ajuda_relatorio_mudancas;

int executa_relatorio_mudancas(Contexto& contexto, const Argumentos& argumentos);

}  // namespace quiralctl
