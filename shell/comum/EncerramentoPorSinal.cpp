#include "EncerramentoPorSinal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int tubo[2] = {-1, -1};

extern "C" void ao_sinal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto escrito = ::write(tubo[1], &byte, 1);
}

}  // namespace

void Encerra_por_sinal(QObject* dono, std::function<void()> encerra) {
    if (tubo[0] < 0 && ::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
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
}
