// The automatic version check run the first time the main window becomes active in TCP
// broadband mode, and from the menu. The update screen installs it; it must set
// v_versao_verificada when it ends, and returns true when the program must end to complete an
// update.
#pragma once

#include "shell/nucleo/ContextoTela.h"

#include <functional>

class QWidget;

namespace nucleo {

using VerificacaoVersao = std::function<bool(const ContextoTela& contexto, QWidget* principal)>;

void Define_verificacao_versao(VerificacaoVersao verificacao);
const VerificacaoVersao& Verificacao_versao();   // empty until installed

}  // namespace nucleo
