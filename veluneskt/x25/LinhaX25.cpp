/*
 * Takes a modem line from reset to an open X.25 call and carries framed requests over it.
 * estabelece() sets up the modem, dials, then logs in to the PAD and places the call, returning at
 * the first step that fails; consulta() needs the call it leaves open. Three flags record how far
 * the line got, and encerra() uses discando_ and em_linha_ to choose how to stop the modem before
 * it destroys the port.
 */
#include "veluneskt/x25/LinhaX25.h"

#include "veluneskt/x25/Resultado.h"
#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

namespace velune::x25 {

namespace {

constexpr std::string_view OK = "\nOK\r";
constexpr std::string_view ERRO = "\nERROR\r";
// No closing \r, unlike the other results, so a CONNECT followed by more text, such as a speed,
// still matches.
constexpr std::string_view CONECTADO = "\nCONNECT";
constexpr std::string_view SEM_PORTADORA = "\nNO CARRIER\r";
// A PAD clearing signal; the cause follows on the same line.
constexpr std::string_view LIMPEZA = "\nCLR ";

std::string consulta_falhou(std::string_view motivo) { return protocolo::erro_consulta(para_cp1252(motivo)); }

}  // namespace

LinhaX25::LinhaX25(const std::string& dispositivo, const ParametrosX25& parametros, const Prazos& prazos,
                   const Cancelamento& cancelamento)
    : parametros_(parametros), prazos_(prazos), cancelamento_(cancelamento),
      porta_(std::make_unique<PortaSerial>(dispositivo, parametros.velocidade.constante)),
      dialogo_(std::make_unique<Dialogo>(*porta_, &cancelamento_)) {}

// Called only for waits that did not end in Pronto, so the default branch stands for Desligado.
std::string LinhaX25::falha(Espera espera, const char* etapa) {
    switch (espera) {
        case Espera::Cancelado: return resultado::cancelado();
        case Espera::Prazo: return resultado::tempo_esgotado(etapa);
        default: return resultado::falha_modem("A linha do modem foi desligada (" + std::string(etapa) + ").");
    }
}

std::string LinhaX25::modem(const std::string& comando) {
    Espera e = dialogo_->envia(comando + "\r", prazos_.modem);
    if (e != Espera::Pronto) return falha(e, "enviando comando ao modem");
    // indice follows the order of this list: 0 is OK, 1 is ERROR.
    auto achado = dialogo_->espera({OK, ERRO}, prazos_.modem);
    if (achado.espera == Espera::Prazo)
        return resultado::falha_modem("O modem não respondeu ao comando \"" + comando + "\".");
    if (achado.espera != Espera::Pronto) return falha(achado.espera, "aguardando o modem");
    if (achado.indice == 1) return resultado::falha_modem("O modem recusou o comando \"" + comando + "\".");
    return "";
}

std::string LinhaX25::estabelece() {
    // Reset, the installation's own settings, then the two we rely on: no echo, word results.
    for (const std::string& comando : {std::string("ATZ"), parametros_.inicializacao, std::string("ATE0V1")}) {
        if (comando.empty()) continue;
        if (std::string erro = modem(comando); !erro.empty()) return erro;
    }

    // Stays set when the dial ends in a time-out, cancel or hang-up, so that encerra() knows a
    // dial may still be running and interrupts it.
    discando_ = true;
    std::string discagem = std::string("ATD") + (parametros_.pulso ? "P" : "T") + parametros_.numero + "\r";
    if (Espera e = dialogo_->envia(discagem, prazos_.modem); e != Espera::Pronto)
        return falha(e, "discando");
    static const std::vector<std::string_view> desfechos = {
        CONECTADO, "\nBUSY\r", SEM_PORTADORA, "\nNO DIALTONE\r", "\nNO ANSWER\r", ERRO};
    auto achado = dialogo_->espera(desfechos, prazos_.discagem);
    if (achado.espera != Espera::Pronto) return falha(achado.espera, "aguardando a conexão do modem");
    discando_ = false;
    if (achado.indice != 0) {
        std::string_view resposta = desfechos[achado.indice];
        // Drops the leading \n and the trailing \r: "\nBUSY\r" has 6 characters, so substr(1, 4)
        // gives "BUSY", the form modem_nao_conectou() compares with.
        return resultado::modem_nao_conectou(resposta.substr(1, resposta.size() - 2));
    }
    em_linha_ = true;

    // X.28: a carriage return asks the PAD for service; NUI and password; then the call.
    struct Passo { std::string envio; std::string_view esperado; };
    const Passo passos[] = {
        {"\r", "NUI: "},
        {parametros_.nui + "\r", "SENHA: "},
        {parametros_.senha_nui + "\r", "\n*"},
        {parametros_.dte + "\r", "\nCOM\r\n"},
    };
    for (const Passo& passo : passos) {
        if (Espera e = dialogo_->envia(passo.envio, prazos_.pad); e != Espera::Pronto)
            return falha(e, "no diálogo com o PAD");
        // Each step also watches for the call dying: indice 1 is a clearing by the network, 2 is a
        // lost carrier.
        auto resposta = dialogo_->espera({passo.esperado, LIMPEZA, SEM_PORTADORA}, prazos_.pad);
        if (resposta.espera != Espera::Pronto) return falha(resposta.espera, "no diálogo com o PAD");
        if (resposta.indice == 1) {
            std::string causa = dialogo_->resto_da_linha();
            return resultado::recusado_pela_rede(causa);
        }
        if (resposta.indice == 2) {
            // Without carrier the modem is back in command mode, so encerra() must not try the
            // "+++" escape.
            em_linha_ = false;
            return resultado::modem_nao_conectou("NO CARRIER");
        }
    }
    em_chamada_ = true;
    return resultado::conectado();
}

std::string LinhaX25::consulta(const std::string& requisicao) {
    // One deadline covers the write and all the reads, so an answer trickling in does not extend
    // the wait.
    const auto prazo = Relogio::now() + prazos_.resposta;
    em_chamada_ = false;  // until the answer is in: any failure leaves the call in doubt
    Espera e = porta_->escreve(protocolo::enquadra(requisicao), prazo, &cancelamento_);
    protocolo::Desenquadrador leitor;
    std::string chegou;
    // Takes over the bytes still pending in the dialogue, so they reach the decoder before
    // anything new from the port.
    chegou.swap(dialogo_->pendente());
    // A failed write skips the loop and ends in the same switch as a failed read.
    while (e == Espera::Pronto) {
        leitor.alimenta(chegou);
        if (auto mensagem = leitor.proxima()) {
            em_chamada_ = true;
            return *mensagem;
        }
        if (leitor.invalido()) {
            // Not a frame: the PAD or the modem speaking ("CLR ...", "NO CARRIER").
            return consulta_falhou("A chamada X.25 foi encerrada pela rede durante a consulta.");
        }
        chegou.clear();
        e = porta_->le(chegou, prazo, &cancelamento_);
    }
    switch (e) {
        case Espera::Cancelado: return consulta_falhou("Consulta cancelada pelo operador.");
        case Espera::Prazo: return consulta_falhou("Tempo esgotado aguardando a resposta do bureau pela rede X.25.");
        default: return consulta_falhou("A linha do modem caiu durante a consulta.");
    }
}

void LinhaX25::encerra(bool cortes) {
    em_chamada_ = false;
    if (discando_ && porta_) {
        // Any character stops a dial in progress, whatever the modem's DTR setting.
        porta_->escreve("\r", Relogio::now() + std::chrono::milliseconds(200), nullptr);
    }
    if (cortes && em_linha_ && porta_) {
        // The modem takes "+++" as an escape only with silence on both sides, so the line pauses
        // first and the wait for OK allows guard plus command time, 1000 + 5000 = 6000 ms by
        // default. A pending cancel ends the pause at once and breaks the chain, leaving the
        // hang-up to DTR.
        if (porta_->pausa(prazos_.guarda, &cancelamento_) == Espera::Pronto &&
            porta_->escreve("+++", Relogio::now() + prazos_.modem, &cancelamento_) == Espera::Pronto &&
            dialogo_->espera({OK}, prazos_.guarda + prazos_.modem).espera == Espera::Pronto) {
            modem("ATH0");
        }
    }
    em_linha_ = false;
    discando_ = false;
    // The dialogue was built on *porta_, so it goes first; destroying the port then drops DTR.
    dialogo_.reset();
    porta_.reset();
}

}  // namespace velune::x25
