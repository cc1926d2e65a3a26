// The window side of errors: refusing an input (focus the field, then throw Erro) and the
// boundary around one user action that shows whatever escaped it in the standard error box.
#pragma once

#include "shell/comum/Erro.h"

#include <functional>

class QWidget;

namespace quiral {

// Puts the focus on the offending field, then throws: the screen stays as it was.
[[noreturn]] void recusa(QWidget* campo, const QString& texto);

// The error boundary around one user action: any Erro or other std::exception is shown in the
// standard error box (error icon, caption "Quiral", the exception's text). A CaixaInesperada
// (a test script mismatch) goes through. Returns true when the action ran to the end.
bool executa_acao(QWidget* tela, const std::function<void()>& acao);

}  // namespace quiral
