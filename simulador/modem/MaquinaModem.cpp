/*
 * Runs the modem as a state machine driven by bytes through recebe() and by the clock through
 * tempo(), gathering what it says in saida_ until retira_saida() takes it. In command mode bytes
 * build linha_, which a carriage return executes; online they go to pad_ through para_o_pad(). The
 * caller must run tempo() when proximo_prazo() falls due, since dials and the "+++" escape
 * complete only there. Hang-ups go through volta_ao_comando(), which also restarts the PAD.
 */
#include "simulador/modem/MaquinaModem.h"

#include "simulador/modem/ComandoAT.h"

#include <algorithm>
#include <cctype>

namespace simulador::modem {

// The options are held by reference and must outlive the machine.
MaquinaModem::MaquinaModem(Bureau& bureau, const OpcoesModem& opcoes, std::function<int()> velocidade)
    : opcoes_(opcoes), velocidade_(std::move(velocidade)), pad_(bureau, opcoes), guarda_(opcoes.guarda) {}

EstadoModem MaquinaModem::estado() const {
    switch (modo_) {
        case Modo::Comando: return EstadoModem::Comando;
        case Modo::Discando: return EstadoModem::Discando;
        case Modo::ComandoEmLinha: return EstadoModem::ComandoEmLinha;
        case Modo::EmLinha: break;
    }
    return pad_.em_chamada() ? EstadoModem::Dados : EstadoModem::Pad;
}

void MaquinaModem::resultado(std::string_view texto) {
    if (verboso_) {
        saida_ += "\r\n";
        saida_ += texto;
        saida_ += "\r\n";
        return;
    }
    static const std::pair<std::string_view, char> codigos[] = {
        {"OK", '0'}, {"CONNECT", '1'}, {"NO CARRIER", '3'}, {"ERROR", '4'},
        {"NO DIALTONE", '6'}, {"BUSY", '7'}, {"NO ANSWER", '8'}};
    for (auto [nome, codigo] : codigos) {
        // Matching by prefix lets "CONNECT 9600" give code 1.
        if (texto.rfind(nome, 0) == 0) {
            saida_ += codigo;
            saida_ += '\r';
            return;
        }
    }
}

void MaquinaModem::recebe(std::string_view bytes, Instante agora) {
    std::string lote;  // consecutive online bytes go to the PAD together
    for (char c : bytes) {
        if (modo_ == Modo::EmLinha) {
            // The first plus counts only after a guard time of silence; the next two need no gap.
            // The bytes of one call share the same time, so with a nonzero guard "x+++" received
            // at once is plain data.
            bool mais_valido = c == '+' && mais_ < 3 && (mais_ > 0 || agora - ultimo_byte_ >= guarda());
            if (mais_valido) {
                ++mais_;
                fim_escape_ = agora + guarda();
            } else {
                // The plus signs held back turned out to be data, so they go ahead of this byte. A
                // fourth plus lands here too and sends all four.
                if (mais_ > 0) lote.append(static_cast<size_t>(mais_), '+');
                mais_ = 0;
                lote += c;
            }
        } else {
            if (!lote.empty()) {
                para_o_pad(lote, agora);
                lote.clear();
            }
            if (modo_ == Modo::Discando) {
                // Any key stops a dial.
                modo_ = Modo::Comando;
                resultado("NO CARRIER");
            } else {
                byte_de_comando(c, agora);
            }
        }
        ultimo_byte_ = agora;
    }
    if (!lote.empty()) para_o_pad(lote, agora);
}

void MaquinaModem::para_o_pad(std::string_view bytes, Instante agora) {
    if (modo_ != Modo::EmLinha) return;
    pad_.recebe(bytes, agora);
    // The PAD's last output is taken before NO CARRIER is added and before volta_ao_comando()
    // restarts it.
    saida_ += pad_.retira_saida();
    if (pad_.derrubou()) {
        resultado("NO CARRIER");
        volta_ao_comando();
    }
}

void MaquinaModem::volta_ao_comando() {
    // A hang-up in plain command mode is not counted, but a DTR drop during a dial is.
    if (modo_ != Modo::Comando) ++desligamentos_;
    modo_ = Modo::Comando;
    mais_ = 0;
    pad_.inicia();
}

void MaquinaModem::byte_de_comando(char c, Instante agora) {
    // Echo comes before execution, so the echoed carriage return precedes the result.
    if (eco_) saida_ += c;
    if (c == '\r') {
        std::string linha;
        linha.swap(linha_);
        executa_linha(linha, agora);
    } else if (c == '\b' || c == 0x7f) {
        if (!linha_.empty()) linha_.pop_back();
    } else if (c != '\n' && linha_.size() < 256) {
        linha_ += c;
    }
}

void MaquinaModem::executa_linha(const std::string& linha, Instante agora) {
    // AT may stand anywhere in the line, so stray characters before it are ignored.
    size_t at = std::string::npos;
    for (size_t i = 0; i + 1 < linha.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(linha[i])) == 'A' &&
            std::toupper(static_cast<unsigned char>(linha[i + 1])) == 'T') {
            at = i;
            break;
        }
    }
    if (at == std::string::npos) return;  // not a command: a modem stays silent
    auto comandos = interpreta_comandos(std::string_view(linha).substr(at + 2));
    if (!comandos) {
        resultado("ERROR");
        return;
    }
    // The whole line was parsed before the first command runs, so a parse ERROR changes no
    // setting. Commands without a branch here, such as M or X, are accepted without effect. O, A
    // and D return early: they have results of their own and drop the rest of the line.
    for (const ComandoAT& c : *comandos) {
        if (c.nome == "Z" || c.nome == "&F") {
            eco_ = verboso_ = true;
            guarda_ = opcoes_.guarda;
        } else if (c.nome == "E") {
            // E without a digit counts as E0, and V below works the same way.
            eco_ = c.valor == "1";
        } else if (c.nome == "V") {
            verboso_ = c.valor == "1";
        } else if (c.nome == "S12") {
            // S12 counts in steps of 20 ms, so 50 gives 1000 ms. At most three digits are used,
            // which keeps stol in range.
            guarda_ = std::chrono::milliseconds(20 * std::stol(c.valor.empty() ? "0" : c.valor.substr(0, 3)));
        } else if (c.nome == "H") {
            if (modo_ == Modo::ComandoEmLinha) volta_ao_comando();
        } else if (c.nome == "O") {
            if (modo_ != Modo::ComandoEmLinha) {
                resultado("NO CARRIER");
                return;
            }
            modo_ = Modo::EmLinha;
            resultado("CONNECT " + std::to_string(velocidade_()));
            return;
        } else if (c.nome == "A") {
            resultado("NO CARRIER");  // nobody is calling
            return;
        } else if (c.nome == "D") {
            std::string discagem;
            for (char d : c.valor)
                if (d != ' ') discagem += static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
            bool tem_digito = std::any_of(discagem.begin(), discagem.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (modo_ != Modo::Comando || !tem_digito) {
                resultado("ERROR");
                return;
            }
            ultima_discagem_ = discagem;
            desfecho_ = desfecho_da_discagem(discagem, opcoes_);
            fim_discagem_ = agora + desfecho_.demora;
            modo_ = Modo::Discando;
            return;
        }
    }
    resultado("OK");
}

void MaquinaModem::tempo(Instante agora) {
    if (modo_ == Modo::Discando && agora >= fim_discagem_) {
        if (desfecho_.resultado == "CONNECT") {
            resultado("CONNECT " + std::to_string(velocidade_()));
            modo_ = Modo::EmLinha;
            // The connection counts as a byte, so an escape needs a full guard time after it.
            ultimo_byte_ = agora;
            pad_.inicia();
        } else {
            modo_ = Modo::Comando;
            resultado(desfecho_.resultado);
        }
    }
    if (modo_ == Modo::EmLinha && mais_ > 0 && agora >= fim_escape_) {
        // Exactly three signs followed by a guard time of silence open command mode with the call
        // still up; one or two were data and go to the PAD late.
        if (mais_ == 3) {
            mais_ = 0;
            modo_ = Modo::ComandoEmLinha;
            resultado("OK");
        } else {
            std::string sinais(static_cast<size_t>(mais_), '+');
            mais_ = 0;
            para_o_pad(sinais, agora);
        }
    }
    if (modo_ == Modo::EmLinha) {
        pad_.tempo(agora);
        // An empty batch collects what the PAD produced on the clock and notices a call it
        // dropped.
        para_o_pad("", agora);
    }
}

void MaquinaModem::desligou() {
    volta_ao_comando();
    // The half-typed line and the unread output go with the closed port; echo, result format and
    // guard time stay as set.
    linha_.clear();
    saida_.clear();
}

std::optional<Instante> MaquinaModem::proximo_prazo() const {
    std::optional<Instante> prazo;
    auto considera = [&](Instante t) { if (!prazo || t < *prazo) prazo = t; };
    if (modo_ == Modo::Discando) considera(fim_discagem_);
    // fim_escape_ keeps its old value once an escape is over, so mais_ tells whether it still
    // matters.
    if (modo_ == Modo::EmLinha && mais_ > 0) considera(fim_escape_);
    if (modo_ == Modo::EmLinha) {
        if (auto p = pad_.proximo_prazo()) considera(*p);
    }
    return prazo;
}

std::string MaquinaModem::retira_saida() {
    std::string s;
    s.swap(saida_);
    return s;
}

}  // namespace simulador::modem
