#pragma once
// The master side of a pseudo-terminal: the simulated modem's end of the "serial cable".
#include <string>

namespace simulador::modem {

class PseudoTerminal {
public:
    PseudoTerminal();  // throws std::system_error
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int descritor() const { return mestre_; }
    const std::string& caminho() const { return caminho_; }  // the device a client opens
    int velocidade() const;  // bit/s the client set on its side

private:
    int mestre_ = -1;
    std::string caminho_;
};

}  // namespace simulador::modem
