#pragma once
// Command/response talk on the serial line: send a line, then wait for one of several
// expected texts in what comes back (modem result codes, PAD prompts and service signals).
#include "veluneskt/x25/PortaSerial.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velune::x25 {

class Dialogo {
public:
    Dialogo(PortaSerial& porta, const Cancelamento* cancelamento) : porta_(porta), cancelamento_(cancelamento) {}

    struct Achado {
        Espera espera = Espera::Prazo;  // Pronto when one of the texts arrived
        int indice = -1;                // which one
    };

    // Drops what is pending, then sends the bytes.
    Espera envia(std::string_view bytes, std::chrono::milliseconds limite);
    // Waits for the first of the texts; the bytes up to its end are consumed.
    Achado espera(const std::vector<std::string_view>& textos, std::chrono::milliseconds limite);
    // The rest of the current line (a clearing cause), waiting briefly for its end.
    std::string resto_da_linha();

    // What arrived beyond the last match (the first bytes of the data phase).
    std::string& pendente() { return pendente_; }

private:
    PortaSerial& porta_;
    const Cancelamento* cancelamento_;
    std::string pendente_;
};

}  // namespace velune::x25
