// Qt's own texts (standard buttons, file dialogs, print preview) in the operators' language.
#pragma once

class QCoreApplication;

namespace quiral {

// Installs Qt's pt_BR translations on `aplicacao` (they live as long as it does). Called once
// by each program's main, right after the application object exists. False when the system's
// translation files are missing: Qt then speaks English, and the program carries on.
bool carrega_traducao_qt(QCoreApplication& aplicacao);

}  // namespace quiral
