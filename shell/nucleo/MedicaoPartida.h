// Start-up measurement for the benchmark: with QUIRAL_MEDE_PARTIDA set, Zelvo prints the time
// from the start of main() to the sign-on dialog being shown, then ends without signing on.
#pragma once

namespace nucleo {

namespace MedicaoPartida {

void inicia();              // first thing in main()
bool ativa();
// Called when the sign-on dialog is on screen; prints "partida_ms=<n>" to standard error.
void registra_acesso_visivel();

}  // namespace MedicaoPartida

}  // namespace nucleo
