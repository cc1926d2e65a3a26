// A valid CCF Bacen consultation request for the bureau behind the modem, shared by the modem
// simulator's tests and the library's X.25 tests.
#pragma once

#include "veluneskt/Protocolo.h"

#include <string>
#include <vector>

inline std::string requisicao_consulta(const std::string& documento) {
    std::vector<std::string> slots(30);
    slots[0] = "A";
    slots[1] = "HTML";
    slots[5] = "1";
    slots[6] = "CCF Bacen";
    slots[8] = documento;
    slots[17] = "1";
    slots[27] = "08";
    slots[28] = "11000";
    slots[29] = "segredo";
    return velune::protocolo::codifica_consulta(slots);
}
