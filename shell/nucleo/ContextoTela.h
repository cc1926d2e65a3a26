// What a screen is handed when the main window creates it: the data module (connections and
// prepared queries), the bound bureau link, the clock, the session it was opened in and the
// rights the permission gate granted it. Screens keep these instead of reaching for anything
// process-wide; the session and the rights are copies, so nothing changes them under a screen.
#pragma once

#include "shell/comum/Relogio.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/SessaoUsuario.h"

#include <string>

namespace quiral::bureau { class LigacaoVelune; }

namespace nucleo {

class TDM_global;

struct ContextoTela {
    TDM_global& dm;
    quiral::bureau::LigacaoVelune* ligacao;   // null only where no library was bound (some tests)
    const quiral::Relogio& relogio;
    SessaoCompartilhada sessao;               // null only before a sign-on (some tests)
    Direitos direitos;                        // granted by the gate the screen was opened through
    std::string produto;                      // a consultation screen's product ("" elsewhere)

    // The signed-on session; throws std::logic_error when the screen was opened without one.
    const Sessao& sessao_ativa() const;
};

}  // namespace nucleo
