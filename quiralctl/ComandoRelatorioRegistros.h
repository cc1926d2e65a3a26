// quiralctl relatorio registros: the registration reports of the installation written to PDF.
#pragma once

#include "quiralctl/Argumentos.h"
#include "quiralctl/Contexto.h"

#include <set>
#include <string>

namespace quiralctl {

// The options "relatorio registros" takes besides --pdf, --xlsx, --csv, --inicio and --final.
inline const std::set<std::string> opcoes_relatorio_registros{"tipo", "situacao", "cic", "ordem"};

extern const char* const ajuda_relatorio_registros;

int executa_relatorio_registros(Contexto& contexto, const Argumentos& argumentos);

}  // namespace quiralctl
