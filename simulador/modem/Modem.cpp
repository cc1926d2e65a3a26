/*
 * Connects the modem machine to a pseudo-terminal from a single thread. laco() polls the stop
 * event, the inotify events and the terminal, feeds bytes and time to maquina_, publishes the
 * state and writes the output. Once that thread runs, it alone touches maquina_, so the machine
 * needs no lock; other threads read the copy in situacao_ under mutex_.
 */
#include "simulador/modem/Modem.h"

#include "simulador/modem/PseudoTerminal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

namespace simulador {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

Modem::Modem(Bureau& bureau, OpcoesModem opcoes)
    : opcoes_(std::move(opcoes)), terminal_(std::make_unique<modem::PseudoTerminal>()) {
    // The machine refers to opcoes_ and the lambda to terminal_, so both must exist first.
    maquina_ = std::make_unique<modem::MaquinaModem>(bureau, opcoes_, [this] { return terminal_->velocidade(); });
    parar_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (parar_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    // Opens and closes of the terminal's device stand for DTR: a port closed by its last
    // holder is a hang-up, however fast it is opened again.
    aberturas_fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (aberturas_fd_ < 0 ||
        inotify_add_watch(aberturas_fd_, terminal_->caminho().c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
        throw std::system_error(errno, std::generic_category(), "inotify");
    // Started last because laco() uses the descriptors and the machine at once.
    thread_ = std::thread(&Modem::laco, this);
}

Modem::~Modem() {
    uint64_t um = 1;
    [[maybe_unused]] auto n = write(parar_, &um, sizeof um);
    // The thread must be gone before the descriptors it polls are closed.
    thread_.join();
    close(parar_);
    close(aberturas_fd_);
}

const std::string& Modem::caminho() const { return terminal_->caminho(); }

Modem::Situacao Modem::situacao() const {
    std::lock_guard trava(mutex_);
    return situacao_;
}

bool Modem::aguarda(const std::function<bool(const Situacao&)>& condicao, milliseconds limite) const {
    std::unique_lock trava(mutex_);
    // The condition runs with mutex_ held, so it should look at its argument and not call
    // situacao(). The result is false when the limit passes with the condition still unmet.
    return mudou_.wait_for(trava, limite, [&] { return condicao(situacao_); });
}

void Modem::publica() {
    {
        std::lock_guard trava(mutex_);
        situacao_.estado = maquina_->estado();
        situacao_.chamadas = maquina_->chamadas();
        situacao_.consultas = maquina_->consultas();
        situacao_.desligamentos = maquina_->desligamentos();
        situacao_.ultima_discagem = maquina_->ultima_discagem();
    }
    mudou_.notify_all();
}

void Modem::laco() {
    const int fd = terminal_->descritor();
    std::string pendente;  // output not yet taken by the line
    for (;;) {
        const bool aberto = aberturas_ > 0;
        int espera = 1000;
        if (auto prazo = maquina_->proximo_prazo(); prazo && aberto) {
            // The cast drops the fraction: 12.7 ms left becomes 12, and the added 1 makes the wait
            // 13, so poll does not wake just short of the deadline. A deadline 5 ms overdue is
            // clamped to 0.
            auto resta = std::chrono::duration_cast<milliseconds>(*prazo - Relogio::now()).count();
            espera = static_cast<int>(std::clamp<long long>(resta + 1, 0, 1000));
        }
        // With nobody at the other end the master only reports a hang-up: leave it out.
        short eventos = aberto ? static_cast<short>(POLLIN | (pendente.empty() ? 0 : POLLOUT)) : 0;
        // poll skips an entry whose descriptor is -1 and reports no events for it.
        pollfd fds[3] = {{parar_, POLLIN, 0}, {aberturas_fd_, POLLIN, 0}, {aberto ? fd : -1, eventos, 0}};
        int n = poll(fds, 3, espera);
        if (n < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) break;

        // Closes are handled before the read, so input that comes with a reopened port meets a
        // modem already back in command mode.
        if (fds[1].revents & POLLIN && conta_aberturas()) {
            // The last holder closed the port: DTR dropped.
            maquina_->desligou();
            pendente.clear();
        }
        if (aberturas_ > 0 && (fds[2].revents & POLLIN)) {
            char bloco[4096];
            ssize_t lidos = read(fd, bloco, sizeof bloco);
            if (lidos > 0) maquina_->recebe(std::string_view(bloco, static_cast<size_t>(lidos)), Relogio::now());
        }
        if (aberturas_ > 0 && (fds[2].revents & POLLHUP)) {
            // Closed, and the close event is on its way.
            pollfd so_eventos{aberturas_fd_, POLLIN, 0};
            // Waiting up to 10 ms for that event keeps the loop from spinning on POLLHUP.
            poll(&so_eventos, 1, 10);
        }
        maquina_->tempo(Relogio::now());
        pendente += maquina_->retira_saida();
        publica();  // before the output: whoever reads it sees the state that produced it
        if (aberturas_ > 0 && !pendente.empty()) {
            ssize_t escritos = write(fd, pendente.data(), pendente.size());
            // A short write leaves the rest in pendente, and POLLOUT then wakes the loop when the
            // line can take more.
            if (escritos > 0) pendente.erase(0, static_cast<size_t>(escritos));
        }
    }
}

bool Modem::conta_aberturas() {
    alignas(inotify_event) char bloco[4096];
    bool desligou = false;
    ssize_t n;
    while ((n = read(aberturas_fd_, bloco, sizeof bloco)) > 0) {
        for (char* p = bloco; p < bloco + n;) {
            auto* evento = reinterpret_cast<inotify_event*>(p);
            if (evento->mask & IN_OPEN) ++aberturas_;
            // The result stays true even when the port is opened again in the same batch: open,
            // close, open counts 1, 0, 1 and still reports a hang-up. The test above zero ignores
            // a close whose open was not counted.
            if ((evento->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) && aberturas_ > 0 && --aberturas_ == 0)
                desligou = true;
            // Events vary in length, so the name bytes after the header must be skipped too.
            p += sizeof(inotify_event) + evento->len;
        }
    }
    return desligou;
}

std::string inicia_modem(Bureau& bureau, const OpcoesModem& opcoes) {
    static std::mutex guarda;
    static std::vector<std::unique_ptr<Modem>> ativos;
    std::lock_guard trava(guarda);
    // The static list keeps each Modem and its thread alive after this call returns, so the bureau
    // must last as long.
    ativos.push_back(std::make_unique<Modem>(bureau, opcoes));
    return ativos.back()->caminho();
}

}  // namespace simulador
