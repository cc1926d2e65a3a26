/*
 * Gives screens the signed-on session, turning a null one into an exception.
 */
#include "shell/nucleo/ContextoTela.h"

#include <stdexcept>

namespace nucleo {

const Sessao& ContextoTela::sessao_ativa() const {
    if (!sessao) throw std::logic_error("screen opened without a signed-on session");
    return *sessao;
}

}  // namespace nucleo
