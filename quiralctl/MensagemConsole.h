// Message seam for the command line: every box becomes a line on standard error, and a
// question is answered with its default button (there is nobody to ask).
#pragma once

#include "shell/comum/Mensagem.h"

#include <ostream>

namespace quiralctl {

class MensagemConsole : public quiral::Mensagem {
public:
    explicit MensagemConsole(std::ostream& saida) : saida_(saida) {}
    quiral::Botao mostra(const quiral::Caixa& caixa) override;

private:
    std::ostream& saida_;
};

}  // namespace quiralctl
