#pragma once
// The modem's serial line: raw 8N1 at a chosen speed, non-blocking, every wait bounded by a
// deadline and woken by a cancel request.
#include <termios.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velune::x25 {

class Cancelamento;
using Relogio = std::chrono::steady_clock;

struct ErroPorta : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Espera { Pronto, Prazo, Cancelado, Desligado };

class PortaSerial {
public:
    // Throws ErroPorta (with the system's reason) when the device cannot be opened or set up.
    PortaSerial(const std::string& dispositivo, speed_t velocidade);
    ~PortaSerial();  // drops DTR and closes: a modem set to hang up on DTR does so at once
    PortaSerial(const PortaSerial&) = delete;
    PortaSerial& operator=(const PortaSerial&) = delete;

    // Appends whatever arrives (at least one byte when Pronto).
    Espera le(std::string& destino, Relogio::time_point prazo, const Cancelamento* cancelamento);
    // Writes every byte unless the deadline, a cancel or a hang-up comes first.
    Espera escreve(std::string_view bytes, Relogio::time_point prazo, const Cancelamento* cancelamento);
    // Silence on the line (the escape sequence's guard time); a cancel cuts it short.
    Espera pausa(std::chrono::milliseconds tempo, const Cancelamento* cancelamento);
    void descarta_entrada();

private:
    // Waits for the line (events POLLIN or POLLOUT) or the cancel descriptor.
    Espera aguarda(short eventos, Relogio::time_point prazo, const Cancelamento* cancelamento);

    int fd_ = -1;
};

}  // namespace velune::x25
