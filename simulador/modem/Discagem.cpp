/*
 * Chooses the outcome of a dial and its delay from the last four digits of the number.
 */
#include "simulador/modem/Discagem.h"

namespace simulador::modem {

Desfecho desfecho_da_discagem(std::string_view numero, const OpcoesModem& opcoes) {
    std::string digitos;
    for (char c : numero)
        if (c >= '0' && c <= '9') digitos += c;
    // Letters, commas and dashes are already gone, so "T0,5555-9991" ends as "9991" and gives
    // BUSY; a number of four digits or fewer is compared whole.
    std::string_view final4 = std::string_view(digitos).substr(digitos.size() > 4 ? digitos.size() - 4 : 0);
    if (final4 == "9991") return {"BUSY", opcoes.tempo_discagem};
    if (final4 == "9992") return {"NO CARRIER", opcoes.tempo_discagem};
    if (final4 == "9993") return {"NO DIALTONE", opcoes.tempo_discagem};
    if (final4 == "9994") return {"NO ANSWER", opcoes.tempo_discagem};
    if (final4 == "9999") return {"CONNECT", opcoes.discagem_lenta};
    return {"CONNECT", opcoes.tempo_discagem};
}

}  // namespace simulador::modem
