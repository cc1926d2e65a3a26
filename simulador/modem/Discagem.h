#pragma once
// How a dialled number ends: the simulator's documented numbers (README.md).
#include "simulador/modem/OpcoesModem.h"

#include <chrono>
#include <string>
#include <string_view>

namespace simulador::modem {

struct Desfecho {
    std::string resultado;  // "CONNECT", "BUSY", "NO CARRIER", "NO DIALTONE", "NO ANSWER"
    std::chrono::milliseconds demora;
};

Desfecho desfecho_da_discagem(std::string_view numero, const OpcoesModem& opcoes);

}  // namespace simulador::modem
