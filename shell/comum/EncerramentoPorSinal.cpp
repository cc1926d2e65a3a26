/*
 * Moves a termination signal out of signal context and into Qt's event loop. The handler records
 * the first signal, arms an alarm and writes a byte to a pipe; a QSocketNotifier on the read end
 * then drains the pipe and runs the callback. If the process outlives the alarm, a second handler
 * ends it.
 */
#include "shell/comum/EncerramentoPorSinal.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quiral {
namespace {

int tubo[2] = {-1, -1};
std::atomic<int> sinal_recebido{0};
std::atomic<unsigned> prazo_segundos{5};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "used from a signal handler");

void ao_prazo(int) { ::_exit(128 + sinal_recebido.load()); }

void ao_sinal(int sinal) {
    int nenhum = 0;
    // The exchange succeeds for the first signal alone, so repeats neither change the exit code
    // nor postpone the deadline; SIGTERM (15) first gives exit code 143.
    if (sinal_recebido.compare_exchange_strong(nenhum, sinal)) ::alarm(prazo_segundos.load());
    const char byte = 1;
    [[maybe_unused]] const auto escrito = ::write(tubo[1], &byte, 1);
}

}  // namespace

void Encerra_por_sinal(QObject* dono, std::function<void()> encerra, std::chrono::seconds prazo) {
    // Non-blocking matters at both ends: a full pipe cannot stall the handler, and the draining
    // loop stops once the pipe is empty.
    if (tubo[0] < 0 && ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // alarm(0) would cancel the alarm instead of arming it, hence the minimum of one second.
    prazo_segundos = static_cast<unsigned>(std::max<std::chrono::seconds::rep>(prazo.count(), 1));
    auto* aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, dono);
    QObject::connect(aviso, &QSocketNotifier::activated, dono, [encerra = std::move(encerra)] {
        char byte;
        while (::read(tubo[0], &byte, 1) > 0) {
        }
        encerra();
    });
    struct sigaction acao {};
    acao.sa_handler = ao_sinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) sigaction(sinal, &acao, nullptr);
    struct sigaction alarme {};
    alarme.sa_handler = ao_prazo;
    sigemptyset(&alarme.sa_mask);
    sigaction(SIGALRM, &alarme, nullptr);
}

int Encerramento_pedido() { return sinal_recebido.load(); }

}  // namespace quiral
