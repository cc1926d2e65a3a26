// Binding the bureau link library when Zelvo starts: without the file, or with any of its
// names missing, the program refuses to start.
#pragma once

namespace nucleo {

class TDM_global;

// Loads libVeluneSkt.so from the install folder into the data module. On failure shows the
// loader's reason in the standard error box and returns false.
bool Carrega_ligacao_bureau(TDM_global& dm);

}  // namespace nucleo
