// What a screen is handed when the main window creates it: the data module, the bound bureau
// link and the clock. Screens keep these references instead of reaching for DM_global.
#pragma once

#include "shell/comum/Relogio.h"

namespace quiral::bureau { class LigacaoVelune; }

namespace nucleo {

class TDM_global;

struct ContextoTela {
    TDM_global& dm;
    quiral::bureau::LigacaoVelune* ligacao;   // null only where no library was bound (some tests)
    const quiral::Relogio& relogio;
};

}  // namespace nucleo
