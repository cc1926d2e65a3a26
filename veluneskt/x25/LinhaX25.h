#pragma once
// One modem line carrying one X.25 virtual call: the Hayes dialogue, the X.28 PAD dialogue,
// then framed bureau requests and answers.
#include "veluneskt/x25/Dialogo.h"
#include "veluneskt/x25/ParametrosX25.h"
#include "veluneskt/x25/PortaSerial.h"

#include <chrono>
#include <memory>
#include <string>

namespace velune::x25 {

struct Prazos {
    std::chrono::milliseconds modem{5000};       // a command's result
    std::chrono::milliseconds discagem{60000};   // dial until CONNECT
    std::chrono::milliseconds pad{20000};        // each PAD prompt or call result
    std::chrono::milliseconds resposta{60000};   // a bureau answer
    std::chrono::milliseconds guarda{1000};      // silence around "+++"
};

class LinhaX25 {
public:
    // Opens the port; throws ErroPorta.
    LinhaX25(const std::string& dispositivo, const ParametrosX25& parametros, const Prazos& prazos,
             const Cancelamento& cancelamento);

    // Dials and places the call; the result text of ConectarX25 ("00" when in call).
    std::string estabelece();
    bool em_chamada() const { return em_chamada_; }

    // One request over the call: the bureau's answer as it came, or a "99" failure text
    // (the call is then considered lost).
    std::string consulta(const std::string& requisicao);

    // Hangs up. Polite: leaves data mode with "+++" and sends ATH before DTR drops;
    // otherwise only DTR (the fast way, for a cancel). The line is unusable afterwards.
    void encerra(bool cortes);

private:
    std::string falha(Espera espera, const char* etapa);
    std::string modem(const std::string& comando);  // "" when OK, else the result text

    ParametrosX25 parametros_;
    Prazos prazos_;
    const Cancelamento& cancelamento_;
    std::unique_ptr<PortaSerial> porta_;
    std::unique_ptr<Dialogo> dialogo_;
    bool discando_ = false;
    bool em_linha_ = false;   // the modem is in data mode
    bool em_chamada_ = false;
};

}  // namespace velune::x25
