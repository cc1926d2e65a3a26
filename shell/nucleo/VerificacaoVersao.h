// The automatic version check run the first time the main window becomes active in TCP
// broadband mode. The update screen installs it; it must set v_versao_verificada when it ends.
#pragma once

#include <functional>

class QWidget;

namespace nucleo {

using VerificacaoVersao = std::function<void(QWidget* principal)>;

void Define_verificacao_versao(VerificacaoVersao verificacao);
const VerificacaoVersao& Verificacao_versao();   // empty until installed

}  // namespace nucleo
