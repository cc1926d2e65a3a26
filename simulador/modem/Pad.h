#pragma once
// The X.28 PAD behind the simulated modem: service request, NUI and password, the call to
// a DTE address, then framed bureau requests answered by the simulated bureau.
#include "simulador/modem/OpcoesModem.h"
#include "simulador/Bureau.h"
#include "veluneskt/Protocolo.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace simulador::modem {

using Instante = std::chrono::steady_clock::time_point;

class Pad {
public:
    Pad(Bureau& bureau, const OpcoesModem& opcoes) : bureau_(bureau), opcoes_(opcoes) {}

    void inicia();  // the line has just connected
    void recebe(std::string_view bytes, Instante agora);
    void tempo(Instante agora);  // a delayed answer may be due
    std::optional<Instante> proximo_prazo() const;

    std::string retira_saida();
    bool derrubou() const { return derrubou_; }  // the PAD dropped the line (refusal, fault)
    bool em_chamada() const { return fase_ == Fase::Dados; }
    int chamadas() const { return chamadas_; }
    int consultas() const { return consultas_; }

private:
    enum class Fase { Servico, Nui, Senha, Prompt, Dados };

    void linha_recebida(const std::string& linha);
    void chama(std::string endereco);
    void dados(std::string_view bytes, Instante agora);
    void derruba();

    Bureau& bureau_;
    const OpcoesModem& opcoes_;
    Fase fase_ = Fase::Servico;
    std::string linha_;
    std::string nui_;
    velune::protocolo::Desenquadrador leitor_;
    std::string saida_;
    bool derrubou_ = false;
    // An answer waiting for its latency; with `queda` only part of it goes, then the line drops.
    struct Agendada { Instante quando; std::string bytes; bool queda; };
    std::optional<Agendada> agendada_;
    int chamadas_ = 0;
    int consultas_ = 0;
};

}  // namespace simulador::modem
