// The message seam with no window to show a box in (a GUI program that set no back-end, a
// tool): notices become lines on standard error, and a question is refused with
// PerguntaSemResposta instead of answered. Nobody is there to choose, and either guess could do
// what the operator never chose; an error reaches the caller's boundary and is seen.
#pragma once

#include "shell/comum/Mensagem.h"

#include <ostream>
#include <stdexcept>

namespace quiral {

class PerguntaSemResposta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MensagemTerminal : public Mensagem {
public:
    explicit MensagemTerminal(std::ostream& saida);
    MensagemTerminal();   // standard error
    Botao mostra(const Caixa& caixa) override;

private:
    std::ostream& saida_;
};

}  // namespace quiral
