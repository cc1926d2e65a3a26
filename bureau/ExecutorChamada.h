#pragma once
// Runs one bureau call on the bureau worker thread while the calling window waits in a local
// event loop: timers keep ticking and the window can still call CancelarDiscagemX25.
// One call at a time for the whole process (one modem, one kept connection).
#include <functional>
#include <stdexcept>
#include <string>

namespace quiral::bureau {

struct ChamadaEmAndamento : std::runtime_error {
    ChamadaEmAndamento() : std::runtime_error("Já existe uma chamada ao bureau em andamento.") {}
};

class ExecutorChamada {
public:
    // Must be called on a thread with a Qt event loop (the interface thread). Returns the
    // call's result; rethrows what the call threw. Throws ChamadaEmAndamento when another
    // call is running (also from a timer or a nested loop during this one).
    static std::string executa(const std::function<std::string()>& chamada);
    static bool em_andamento();
};

}  // namespace quiral::bureau
