// SIGTERM, SIGINT and SIGHUP end Zelvo in an orderly way: the data module lets go of the
// database first. The embedded engine installs handlers of its own for the first two when it
// is loaded; they would swallow the signal and leave the program running without its engine.
#pragma once

#include <functional>

class QObject;

// Call right after the first connection, once the engine's handlers are in place. `encerra`
// runs on the user-interface thread (in whatever event loop is running, modal ones included).
void Encerra_por_sinal(QObject* dono, std::function<void()> encerra);
