/*
 * Keeps one X.25 line open across consultations and hangs it up on request, on failure or after
 * idle time. Dialling and consulting run under operacao_, which guards linha_; the idle data
 * shared with the vigia() thread is under estado_. When both are needed, operacao_ is taken first.
 * A cancel does not wait for operacao_: it raises a request that the running operation notices in
 * its waits.
 */
#include "veluneskt/x25/Sessao.h"

#include "veluneskt/x25/Resultado.h"
#include "veluneskt/Configuracao.h"
#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

namespace velune::x25 {

using std::chrono::milliseconds;
using std::chrono::seconds;

class Sessao::Operacao {
public:
    explicit Operacao(Sessao& s) : s_(s), trava_(s.operacao_) {}
    // Runs before trava_ is released, so the request is cleared while the lock is still held and
    // cannot leak into the next operation.
    ~Operacao() { s_.cancelamento_.limpa(); }

private:
    Sessao& s_;
    std::lock_guard<std::mutex> trava_;
};

Sessao::~Sessao() {
    {
        // The flag is set under the lock so the watcher cannot miss it, but the lock is released
        // before join(), because vigia() needs it to finish.
        std::lock_guard trava(estado_);
        encerrando_ = true;
    }
    mudou_.notify_all();
    if (vigia_.joinable()) vigia_.join();
    std::lock_guard trava(operacao_);
    desliga(false);
}

std::string Sessao::conectar(const std::vector<std::string>& args12) {
    Operacao operacao(*this);
    // A new dial replaces whatever call is still open.
    desliga(true);

    auto interpretado = interpreta(args12);
    if (auto* motivo = std::get_if<std::string>(&interpretado)) return resultado::parametro_invalido(*motivo);
    const auto& parametros = std::get<ParametrosX25>(interpretado);

    const Configuracao configuracao = Configuracao::carrega();
    Prazos prazos;
    prazos.modem = configuracao.duracao("X25_Timeout_Modem", prazos.modem);
    prazos.discagem = configuracao.duracao("X25_Timeout_Discagem", prazos.discagem);
    prazos.pad = configuracao.duracao("X25_Timeout_PAD", prazos.pad);
    prazos.resposta = configuracao.timeout_resposta();
    prazos.guarda = configuracao.duracao("X25_Guarda", prazos.guarda);
    const milliseconds ociosidade = configuracao.duracao("X25_Ociosidade", seconds(60));

    const std::string dispositivo = configuracao.dispositivo_serial(parametros.porta_com);
    try {
        linha_ = std::make_unique<LinhaX25>(dispositivo, parametros, prazos, cancelamento_);
    } catch (const ErroPorta& erro) {
        return resultado::falha_modem("Não foi possível abrir a porta do modem COM" +
                                      std::to_string(parametros.porta_com) + " (" + erro.what() + ").");
    }
    std::string texto = linha_->estabelece();
    // The call state decides, not the text; a failed line is dropped without the polite hang-up.
    if (!linha_->em_chamada()) {
        desliga(false);
        return texto;
    }
    {
        std::lock_guard trava(estado_);
        ociosidade_ = ociosidade;
        // One watcher thread is started at the first successful call and then serves the later
        // ones.
        if (!vigia_.joinable()) vigia_ = std::thread(&Sessao::vigia, this);
    }
    marca_atividade(true);
    return texto;
}

std::string Sessao::consulta(const std::string& requisicao) {
    Operacao operacao(*this);
    if (!linha_ || !linha_->em_chamada())
        return protocolo::erro_consulta(
            para_cp1252("Não há conexão com a rede de pacotes: a conexão X.25 não foi estabelecida."));
    std::string resposta = linha_->consulta(requisicao);
    if (!linha_->em_chamada()) {
        desliga(false);
    } else {
        marca_atividade(true);
    }
    return resposta;
}

void Sessao::cancelar() {
    // Raised before trying the lock: if an operation holds it, that operation sees the request and
    // clears it when it ends. If the lock is free, the open call is dropped here and the request
    // cleared, or it would cancel the next dial.
    cancelamento_.pede();
    // Nothing running: the request is for the open call, if any.
    std::unique_lock trava(operacao_, std::try_to_lock);
    if (!trava.owns_lock()) return;
    desliga(false);
    cancelamento_.limpa();
}

void Sessao::desliga(bool cortes) {
    if (linha_) {
        linha_->encerra(cortes);
        linha_.reset();
    }
    marca_atividade(false);
}

// Locks estado_, which is not recursive, so callers must not hold it.
void Sessao::marca_atividade(bool aberta) {
    {
        std::lock_guard trava(estado_);
        aberta_ = aberta;
        ultima_atividade_ = Relogio::now();
    }
    mudou_.notify_all();
}

void Sessao::vigia() {
    std::unique_lock trava(estado_);
    while (!encerrando_) {
        // With no call open, or an idle time of zero or less, there is no deadline; it sleeps
        // until notified.
        if (!aberta_ || ociosidade_ <= milliseconds(0)) {
            mudou_.wait(trava);
            continue;
        }
        const auto limite = ultima_atividade_ + ociosidade_;
        if (Relogio::now() < limite) {
            mudou_.wait_until(trava, limite);
            continue;
        }
        // Idle long enough: hang up unless an operation is under way (it renews the time).
        trava.unlock();
        {
            // Only tries the lock, since a running consultation may outlast the idle time. estado_
            // had to be released first because desliga() locks it again.
            std::unique_lock operacao(operacao_, std::try_to_lock);
            if (operacao.owns_lock()) {
                desliga(true);
                // A cancel() that found the lock taken by this hang-up leaves its request behind;
                // clearing it spares the next dial.
                cancelamento_.limpa();
            }
        }
        trava.lock();
        // Still open means the lock was busy; the short wait keeps the loop from spinning.
        if (aberta_) mudou_.wait_for(trava, milliseconds(100));
    }
}

}  // namespace velune::x25
