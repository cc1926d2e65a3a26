#pragma once
// The simulated Hayes modem without I/O: bytes and time in, bytes out. Offline it takes AT
// commands; a dial connects (or not) after a while; online the bytes go to the PAD, and a
// "+++" between two guard times returns to command mode with the call kept.
#include "simulador/modem/Discagem.h"
#include "simulador/modem/OpcoesModem.h"
#include "simulador/modem/Pad.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace simulador {

enum class EstadoModem { Comando, Discando, Pad, Dados, ComandoEmLinha };

namespace modem {

class MaquinaModem {
public:
    // `velocidade` tells the line speed the terminal set (reported in CONNECT).
    MaquinaModem(Bureau& bureau, const OpcoesModem& opcoes, std::function<int()> velocidade);

    void recebe(std::string_view bytes, Instante agora);
    void tempo(Instante agora);
    void desligou();  // DTR dropped: the port was closed
    std::optional<Instante> proximo_prazo() const;
    std::string retira_saida();

    EstadoModem estado() const;
    int chamadas() const { return pad_.chamadas(); }
    int consultas() const { return pad_.consultas(); }
    int desligamentos() const { return desligamentos_; }
    const std::string& ultima_discagem() const { return ultima_discagem_; }

private:
    enum class Modo { Comando, Discando, EmLinha, ComandoEmLinha };

    void byte_de_comando(char c, Instante agora);
    void executa_linha(const std::string& linha, Instante agora);
    void resultado(std::string_view texto);
    void para_o_pad(std::string_view bytes, Instante agora);
    void volta_ao_comando();
    std::chrono::milliseconds guarda() const { return guarda_; }

    const OpcoesModem& opcoes_;
    std::function<int()> velocidade_;
    Pad pad_;
    Modo modo_ = Modo::Comando;
    bool eco_ = true;
    bool verboso_ = true;
    std::chrono::milliseconds guarda_;
    std::string linha_;
    std::string saida_;
    // Dial in progress.
    Desfecho desfecho_;
    Instante fim_discagem_{};
    // Escape sequence: '+' signs seen after a silence, and when they count.
    int mais_ = 0;
    Instante fim_escape_{};
    Instante ultimo_byte_{};
    int desligamentos_ = 0;
    std::string ultima_discagem_;
};

}  // namespace modem
}  // namespace simulador
