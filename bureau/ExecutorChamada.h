#pragma once
// Runs one bureau call on the bureau worker thread while the calling window waits in a local
// event loop: timers keep ticking and the window can still call CancelarDiscagemX25.
// One call at a time for the whole process (one modem, one kept connection).
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace quiral::bureau {

struct ChamadaEmAndamento : std::runtime_error {
    ChamadaEmAndamento() : std::runtime_error("Já existe uma chamada ao bureau em andamento.") {}
};

// The program is ending while a call runs: the call was asked to stop and its answer, if any,
// is dropped.
struct ChamadaAbandonada : std::runtime_error {
    ChamadaAbandonada() : std::runtime_error("A chamada ao bureau foi abandonada no encerramento do programa.") {}
};

class ExecutorChamada {
public:
    // Must be called on a thread with a Qt event loop (the interface thread). Returns the
    // call's result; rethrows what the call threw. Throws ChamadaEmAndamento when another
    // call is running (also from a timer or a nested loop during this one).
    //
    // When the application is told to quit during the call, `cancela` (if any) is run, the
    // call gets `prazo_saida` to return, and then ChamadaAbandonada is thrown whether it did or
    // not: the program never waits for ever on a bureau that does not answer.
    static std::string executa(std::function<std::string()> chamada, const std::function<void()>& cancela = {},
                               std::chrono::milliseconds prazo_saida = std::chrono::milliseconds(3000));
    static bool em_andamento();
};

}  // namespace quiral::bureau
