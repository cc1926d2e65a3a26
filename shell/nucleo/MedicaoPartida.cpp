/*
 * Times the start-up with one shared timer, started by inicia and read by registra_acesso_visivel,
 * which prints at most once per run.
 */
#include "shell/nucleo/MedicaoPartida.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace nucleo {

namespace {
QElapsedTimer& relogio() {
    static QElapsedTimer r;
    return r;
}
bool registrado = false;
}  // namespace

namespace MedicaoPartida {

void inicia() { relogio().start(); }

// The timer is invalid until inicia has run, so the variable alone does not turn measuring on.
bool ativa() { return std::getenv("QUIRAL_MEDE_PARTIDA") != nullptr && relogio().isValid(); }

void registra_acesso_visivel() {
    if (!ativa() || registrado) return;
    registrado = true;
    // Nanoseconds to milliseconds: 1234567890 prints as 1234.6.
    std::fprintf(stderr, "partida_ms=%.1f\n", relogio().nsecsElapsed() / 1e6);
    std::fflush(stderr);
}

}  // namespace MedicaoPartida

}  // namespace nucleo
