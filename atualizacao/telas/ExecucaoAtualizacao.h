// The update check as the main window runs it: on its first activation in broadband mode and
// from the menu. Reads the server from the deployment settings, warns by stage on failure,
// shows TF_ATUALIZA when something is newer, records the published dates and tells the
// operator the program will close. Returns true when the program must end to finish the update.
#pragma once

#include "shell/nucleo/ContextoTela.h"

class QWidget;

namespace atualizacao {

bool Verifica_atualizacao(const nucleo::ContextoTela& contexto, QWidget* principal);

}  // namespace atualizacao
