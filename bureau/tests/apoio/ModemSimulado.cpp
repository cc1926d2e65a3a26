/*
 * Starts a simulated modem with delays of a fraction of a second and then points the link
 * library's environment variables at it, which needs the modem's path first.
 */
#include "bureau/tests/apoio/ModemSimulado.h"

#include <chrono>

namespace quiral::bureau::teste {

ModemSimulado::ModemSimulado() {
    using namespace std::chrono_literals;
    simulador::OpcoesModem opcoes;
    opcoes.nui = "5551234";
    opcoes.senha_nui = "chave";
    opcoes.dte = "72300001";
    opcoes.tempo_discagem = 50ms;
    opcoes.guarda = 100ms;
    modem = std::make_unique<simulador::Modem>(bureau, opcoes);
    com1 = std::make_unique<VariavelAmbiente>("VELUNE_SERIAL_COM1", modem->caminho());
    // The same guard time as opcoes.guarda: 0.1 s is 100 ms.
    guarda = std::make_unique<VariavelAmbiente>("VELUNE_X25_GUARDA", "0.1");
    ociosidade = std::make_unique<VariavelAmbiente>("VELUNE_X25_OCIOSIDADE", "0");
}

}  // namespace quiral::bureau::teste
