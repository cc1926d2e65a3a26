#pragma once
// The modem/PAD simulator with the simulated bureau behind it, and the link library's settings
// (COM1, guard time, no idle hang-up) pointed at it for the life of the object. Its numbers:
// NUI "5551234", NUI password "chave", DTE "72300001"; a phone ending in 9999 dials slowly.
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/Bureau.h"
#include "simulador/modem/Modem.h"

#include <memory>

namespace quiral::bureau::teste {

struct ModemSimulado {
    ModemSimulado();
    simulador::Bureau bureau;
    std::unique_ptr<simulador::Modem> modem;
    std::unique_ptr<VariavelAmbiente> com1, guarda, ociosidade;
};

}  // namespace quiral::bureau::teste
