/*
 * Plays the PAD's side of a call as a state machine fed with bytes. Text lines drive the service
 * request, NUI, password and prompt; an accepted address switches to framed data, which the bureau
 * answers. Replies gather in saida_ until the owner takes them with retira_saida. The time is
 * passed in, so a delayed answer leaves only when tempo is called at or after the moment
 * proximo_prazo gives. Once the PAD has dropped the line it ignores input until inicia.
 */
#include "simulador/modem/Pad.h"

#include <algorithm>
#include <cctype>

namespace simulador::modem {

namespace {

std::string apara(std::string_view s) {
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return "";
    return std::string(s.substr(i, s.find_last_not_of(' ') - i + 1));
}

bool so_digitos(std::string_view s) {
    // The empty check matters because all_of is true for an empty range.
    return !s.empty() && s.size() <= 15 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The call and request counters are left alone, so they add up over the object's life and not per
// connection.
void Pad::inicia() {
    fase_ = Fase::Servico;
    linha_.clear();
    nui_.clear();
    leitor_ = {};
    derrubou_ = false;
    agendada_.reset();
}

void Pad::recebe(std::string_view bytes, Instante agora) {
    if (fase_ == Fase::Dados) {
        dados(bytes, agora);
        return;
    }
    // The phase can change in the middle of a chunk: after "72300001\r" is accepted, the bytes
    // behind it already belong to the first frame and go to dados in one piece.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (derrubou_) return;
        if (fase_ == Fase::Dados) {
            dados(bytes.substr(i), agora);
            return;
        }
        char c = bytes[i];
        if (c == '\r') {
            std::string linha;
            linha.swap(linha_);
            linha_recebida(linha);
        } else if (c == '\b' || c == 0x7f) {
            if (!linha_.empty()) linha_.pop_back();
        } else if (c != '\n') {
            linha_ += c;
        }
    }
}

void Pad::linha_recebida(const std::string& linha) {
    switch (fase_) {
        case Fase::Servico:
            saida_ += "\r\nSIMULADOR PAD X.28\r\nNUI: ";
            fase_ = Fase::Nui;
            break;
        case Fase::Nui:
            nui_ = apara(linha);
            saida_ += "\r\nSENHA: ";
            fase_ = Fase::Senha;
            break;
        case Fase::Senha: {
            // With no NUI configured, any non-empty pair will do. The NUI was trimmed of outer
            // spaces, the password is compared as typed.
            bool aceito = opcoes_.nui.empty() ? (!nui_.empty() && !linha.empty())
                                              : (nui_ == opcoes_.nui && linha == opcoes_.senha_nui);
            if (!aceito) {
                saida_ += "\r\nCLR NA\r\n";
                derruba();
                break;
            }
            saida_ += "\r\nNUI OK\r\n*";
            fase_ = Fase::Prompt;
            break;
        }
        case Fase::Prompt: {
            std::string comando = apara(linha);
            // Upper case serves only to recognise the words, so "call 72300001" works too; a line
            // with neither word is taken as the address itself.
            std::string maiusculo = comando;
            std::transform(maiusculo.begin(), maiusculo.end(), maiusculo.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (comando.empty()) saida_ += "\r\n*";
            else if (maiusculo == "CLR") saida_ += "\r\nCLR CONF\r\n*";
            else if (maiusculo.rfind("CALL ", 0) == 0) chama(apara(comando.substr(5)));
            else chama(comando);
            break;
        }
        case Fase::Dados:
            break;
    }
}

void Pad::chama(std::string endereco) {
    if (!so_digitos(endereco)) {
        saida_ += "\r\nCLR INV\r\n*";
    } else if (!opcoes_.dte.empty() && endereco != opcoes_.dte) {
        saida_ += "\r\nCLR NP\r\n*";
    } else {
        saida_ += "\r\nCOM\r\n";
        fase_ = Fase::Dados;
        leitor_ = {};
        ++chamadas_;
    }
}

void Pad::dados(std::string_view bytes, Instante agora) {
    leitor_.alimenta(bytes);
    while (auto requisicao = leitor_.proxima()) {
        ++consultas_;
        Resposta resposta = bureau_.responde(*requisicao);
        if (resposta.falha == Falha::Trava) continue;  // never answered
        std::string quadro = velune::protocolo::enquadra(resposta.texto);
        bool queda = resposta.falha == Falha::Queda;
        // Integer halving: of a 101-byte frame, the first 50 bytes go out before the line drops.
        if (queda) quadro.resize(quadro.size() / 2);
        agendada_ = Agendada{agora + resposta.atraso, std::move(quadro), queda};
        // An answer without delay is already due, so it reaches saida_ within this same call.
        tempo(agora);
        if (derrubou_) return;
    }
    if (leitor_.invalido()) {
        // Not a frame: the PAD clears the call and goes back to its prompt.
        saida_ += "\r\nCLR ERR\r\n*";
        fase_ = Fase::Prompt;
        leitor_ = {};
    }
}

void Pad::tempo(Instante agora) {
    if (!agendada_ || agora < agendada_->quando) return;
    saida_ += agendada_->bytes;
    // Copied before the reset, which destroys the object that holds it.
    bool queda = agendada_->queda;
    agendada_.reset();
    if (queda) derruba();
}

std::optional<Instante> Pad::proximo_prazo() const {
    if (agendada_) return agendada_->quando;
    return std::nullopt;
}

void Pad::derruba() {
    derrubou_ = true;
    fase_ = Fase::Servico;
    agendada_.reset();
}

std::string Pad::retira_saida() {
    std::string s;
    s.swap(saida_);
    return s;
}

}  // namespace simulador::modem
