#pragma once
// Settings of the simulated modem and PAD (see README.md for the dialogue they shape).
#include <chrono>
#include <string>
#include <string_view>

namespace simulador {

struct OpcoesModem {
    std::string nui;        // accepted NUI; empty accepts any NUI given with a password
    std::string senha_nui;  // its password (checked when nui is set)
    std::string dte;        // the bureau's DTE address; empty accepts any address of digits
    std::chrono::milliseconds tempo_discagem{300};    // from ATD to the dial's outcome
    std::chrono::milliseconds discagem_lenta{60000};  // numbers ending in 9999
    std::chrono::milliseconds guarda{1000};           // "+++" guard time (S12 changes it)
};

// Command-line options "--nui", "--senha-nui", "--dte", "--discagem-ms", "--discagem-lenta-ms",
// "--guarda-ms". False when the name is not one of them; throws std::invalid_argument on a
// bad number.
bool aplica_opcao_modem(OpcoesModem& opcoes, std::string_view nome, std::string_view valor);

}  // namespace simulador
