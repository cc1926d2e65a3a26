/*
 * Opens a pseudo-terminal's device as a client would, sets speed and raw mode, and lets a test
 * write text and wait for replies. Incoming bytes gather in recebido_, and espera removes
 * everything up to the end of its match, so replies must be awaited in the order they arrive.
 */
#pragma once
// The client end of the simulator's pseudo-terminal, driven by hand: raw line, write text,
// wait for an expected text.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

class TerminalTeste {
public:
    TerminalTeste(const std::string& caminho, speed_t velocidade = B9600)
        : fd_(open(caminho.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        termios t{};
        tcgetattr(fd_, &t);
        // Without raw mode the line would echo the modem's output back to it and hold input until
        // a line end.
        cfmakeraw(&t);
        cfsetispeed(&t, velocidade);
        cfsetospeed(&t, velocidade);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~TerminalTeste() { fecha(); }
    bool aberto() const { return fd_ >= 0; }
    void fecha() {
        if (fd_ >= 0) close(fd_);
        // The -1 lets the destructor call fecha again after a test has closed the port by hand.
        fd_ = -1;
    }

    void envia(std::string_view s) {
        while (!s.empty()) {
            // The descriptor is non-blocking, so a write may take only part of the text; the loop
            // goes on with the rest.
            ssize_t n = write(fd_, s.data(), s.size());
            if (n > 0) s.remove_prefix(static_cast<size_t>(n));
        }
    }

    // True when `texto` arrived within the time; what came before it and it are consumed.
    bool espera(std::string_view texto, std::chrono::milliseconds limite = std::chrono::seconds(5)) {
        auto prazo = std::chrono::steady_clock::now() + limite;
        for (;;) {
            // Searched before the deadline is looked at, so text already received is found even
            // with a limit of zero.
            if (auto p = recebido_.find(texto); p != std::string::npos) {
                recebido_.erase(0, p + texto.size());
                return true;
            }
            auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
            if (resta.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(resta.count())) <= 0) continue;
            char bloco[4096];
            ssize_t n = read(fd_, bloco, sizeof bloco);
            if (n > 0) recebido_.append(bloco, static_cast<size_t>(n));
        }
    }
    const std::string& recebido() const { return recebido_; }

private:
    int fd_;
    std::string recebido_;
};
