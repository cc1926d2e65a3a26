// SIGTERM, SIGINT and SIGHUP end a program in an orderly way: the database is let go first.
// The embedded engine installs handlers of its own for the first two when it is loaded; they
// would swallow the signal and leave the program running without its engine.
#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace quiral {

// Call right after the first connection, once the engine's handlers are in place. Then every
// one of the three signals:
// - runs `encerra` on the thread of `dono`, in whatever event loop is running there, modal ones
//   included (`encerra` is expected to end the process);
// - is seen by Encerramento_pedido(), for work that runs without an event loop and looks
//   between its steps;
// - ends the process with exit code 128 + the signal's number if it is still running `prazo`
//   later (stuck inside a long call, with nobody looking).
void Encerra_por_sinal(QObject* dono, std::function<void()> encerra,
                       std::chrono::seconds prazo = std::chrono::seconds(5));

// The number of the first of those signals received, 0 while none came.
int Encerramento_pedido();

}  // namespace quiral
