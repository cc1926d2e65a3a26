// Message seam for the command line: every box becomes a line on standard error. A question is
// answered No (Cancel when it has no No): nobody is there to choose, and a tool run unattended
// must not agree to anything on its own.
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
