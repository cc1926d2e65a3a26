/*
 * Opens a modem device as a raw, non-blocking line and does its timed reads and writes. le() and
 * escreve() first wait in aguarda(), which polls the line together with the cancel descriptor, and
 * only then touch the device. Results come back as Espera values; only the constructor throws.
 */
#include "veluneskt/x25/PortaSerial.h"

#include "veluneskt/x25/Cancelamento.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace velune::x25 {

namespace {

// Reads errno, so call it straight after the failing call, before close() or anything else can
// change it.
std::string motivo(const std::string& o_que, const std::string& dispositivo) {
    return o_que + " " + dispositivo + ": " + std::strerror(errno);
}

// Caps each poll at one second: with 60000 ms left it returns 1000, and the callers loop until the
// deadline itself has passed.
int milissegundos_ate(Relogio::time_point prazo) {
    auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now()).count();
    if (resta <= 0) return 0;
    return resta > 1000 ? 1000 : static_cast<int>(resta);
}

}  // namespace

PortaSerial::PortaSerial(const std::string& dispositivo, speed_t velocidade) {
    // O_NONBLOCK: the open must not wait for carrier; every later wait goes through poll().
    fd_ = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw ErroPorta(motivo("abrindo", dispositivo));
    termios t{};
    if (tcgetattr(fd_, &t) != 0) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here, after the message has captured errno.
        std::string erro = motivo("configurando", dispositivo);
        ::close(fd_);
        throw ErroPorta(erro);
    }
    cfmakeraw(&t);
    // CLOCAL ignores the carrier line, which is down while commands are sent before a dial; HUPCL
    // lowers DTR on the last close.
    t.c_cflag |= CLOCAL | CREAD | HUPCL;
    t.c_cflag &= ~CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, velocidade);
    cfsetospeed(&t, velocidade);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) {
        std::string erro = motivo("configurando", dispositivo);
        ::close(fd_);
        throw ErroPorta(erro);
    }
    // Raise DTR in case an earlier user left it down (fails harmlessly on lines without it).
    int dtr = TIOCM_DTR;
    ioctl(fd_, TIOCMBIS, &dtr);
    descarta_entrada();
}

PortaSerial::~PortaSerial() {
    tcflush(fd_, TCIOFLUSH);
    int dtr = TIOCM_DTR;
    // Where the line has no DTR control the ioctl fails and the wait is skipped.
    if (ioctl(fd_, TIOCMBIC, &dtr) == 0) {
        // A modem only takes DTR low as a hang-up after a moment (S25); the next open raises it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ::close(fd_);
}

void PortaSerial::descarta_entrada() { tcflush(fd_, TCIFLUSH); }

// The order of the checks matters. A cancel wins over ready data, and ready data wins over
// POLLHUP, so bytes received before a hang-up can still be read. The deadline comes last: even
// when it has already passed, one poll with time-out 0 runs and can still give Pronto.
Espera PortaSerial::aguarda(short eventos, Relogio::time_point prazo, const Cancelamento* cancelamento) {
    for (;;) {
        if (cancelamento && cancelamento->pedido()) return Espera::Cancelado;
        // poll() ignores a negative descriptor, so without a Cancelamento only the line is
        // watched.
        pollfd fds[2] = {{fd_, eventos, 0}, {cancelamento ? cancelamento->descritor() : -1, POLLIN, 0}};
        int n = poll(fds, 2, milissegundos_ate(prazo));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Espera::Desligado;
        }
        if (cancelamento && cancelamento->pedido()) return Espera::Cancelado;
        if (fds[0].revents & (POLLERR | POLLNVAL)) return Espera::Desligado;
        if (fds[0].revents & eventos) return Espera::Pronto;
        if (fds[0].revents & POLLHUP) return Espera::Desligado;
        if (Relogio::now() >= prazo) return Espera::Prazo;
    }
}

Espera PortaSerial::le(std::string& destino, Relogio::time_point prazo, const Cancelamento* cancelamento) {
    for (;;) {
        Espera e = aguarda(POLLIN, prazo, cancelamento);
        if (e != Espera::Pronto) return e;
        char bloco[4096];
        ssize_t n = ::read(fd_, bloco, sizeof bloco);
        if (n > 0) {
            destino.append(bloco, static_cast<size_t>(n));
            return Espera::Pronto;
        }
        // The line was reported readable, so a read of 0 bytes counts as a hang-up; EAGAIN and
        // EINTR just wait again.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) return Espera::Desligado;
    }
}

Espera PortaSerial::escreve(std::string_view bytes, Relogio::time_point prazo, const Cancelamento* cancelamento) {
    while (!bytes.empty()) {
        Espera e = aguarda(POLLOUT, prazo, cancelamento);
        if (e != Espera::Pronto) return e;
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            // The driver may accept only part of the text; the rest goes out in the next round
            // under the same deadline.
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return Espera::Desligado;
        }
    }
    return Espera::Pronto;
}

Espera PortaSerial::pausa(std::chrono::milliseconds tempo, const Cancelamento* cancelamento) {
    auto prazo = Relogio::now() + tempo;
    for (;;) {
        if (cancelamento && cancelamento->pedido()) return Espera::Cancelado;
        pollfd fd{cancelamento ? cancelamento->descritor() : -1, POLLIN, 0};
        int n = poll(&fd, 1, milissegundos_ate(prazo));
        if (n < 0 && errno != EINTR) return Espera::Desligado;
        if (cancelamento && cancelamento->pedido()) return Espera::Cancelado;
        // Here Pronto means the whole time went by, not that data arrived; the line is not read
        // meanwhile.
        if (Relogio::now() >= prazo) return Espera::Pronto;
    }
}

}  // namespace velune::x25
