#pragma once
// The TCP side of the link: one bureau request over HTTP/1.1 (PROTOCOLO.md) with libcurl.
// Each calling thread keeps its own connection and reuses it call after call.
#include <string>
#include <string_view>

#include "Configuracao.h"
#include "Protocolo.h"

namespace velune::tcp {

// The bureau's answer unchanged, or the library's own failure answer ("99..." for a
// consultation, "999..." for a registration) with a Portuguese reason. Never throws
// for communication failures; returns within the configured time-outs.
std::string envia(std::string_view host, std::string_view porta, const protocolo::Requisicao& requisicao,
                  const Configuracao& configuracao);

// Drops this thread's kept connection (the next call opens a new one).
void encerra_conexao();

}  // namespace velune::tcp
