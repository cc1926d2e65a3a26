// One consultation round trip through libVeluneSkt.so against the simulator on loopback:
// the kept-alive connection versus a new connection per call, in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bureau/LigacaoVelune.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "veluneskt/Protocolo.h"

namespace {

using quiral::bureau::LigacaoVelune;
using simulador::teste::ProcessoSimulador;

// Member order matters: slots reads the simulator's host and port, so the simulator must be
// declared first. Destruction runs in reverse, so the simulator goes last.
struct Ambiente {
    ProcessoSimulador simulador;
    LigacaoVelune velune{simulador::teste::pasta_bin() + "/libVeluneSkt.so"};
    std::vector<std::string> slots = [this] {
        // Arguments go by position and the size must match chama<30>; slots not set below stay
        // empty strings.
        std::vector<std::string> s(30);
        s[0] = "A";
        s[1] = "HTML";
        s[3] = simulador.host();
        s[4] = simulador.porta();
        s[5] = "3";
        s[6] = "CH + FINANCEIRA";
        s[8] = "12345678909";
        s[17] = "12345";
        s[27] = "0";
        s[28] = "12000";
        s[29] = "segredo";
        return s;
    }();
};

// Built on the first call and then shared by the four benchmarks, so start-up stays outside the
// timed loops and they all talk to the same simulator.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void consulta(benchmark::State& estado, bool manter) {
    auto& a = ambiente();
    // Set on every run because the variable belongs to the whole process and the benchmark before
    // may have left the other value; the final 1 lets setenv overwrite it.
    setenv("VELUNE_MANTER_CONEXAO", manter ? "1" : "0", 1);
    std::size_t bytes = 0;
    for (auto _ : estado) {
        std::string r = LigacaoVelune::chama<30>(a.velune.ConsultaSocket, a.slots);
        // Checked on each pass so that a quick error answer is not timed as a consultation.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (velune::protocolo::status_consulta(r) != "00") {
            estado.SkipWithError(("resposta " + r.substr(0, 80)).c_str());
            break;
        }
        bytes += r.size();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(bytes));
    // kIsRate divides the count by the elapsed time: 500 passes in 2 s show as 250 per second.
    estado.counters["consultas/s"] = benchmark::Counter(static_cast<double>(estado.iterations()), benchmark::Counter::kIsRate);
}

// A cancellation refused by the bureau: a 60-byte answer, so the connection cost stands out
// from the page-building cost of a consultation.
void cancelamento(benchmark::State& estado, bool manter) {
    auto& a = ambiente();
    setenv("VELUNE_MANTER_CONEXAO", manter ? "1" : "0", 1);
    std::vector<std::string> args{a.simulador.host(), a.simulador.porta(), "12345678900", "", "", "12000", "segredo"};
    for (auto _ : estado) {
        std::string r = LigacaoVelune::chama<7>(a.velune.CancelamentoCheque, args);
        // Here the refusal is the expected answer, so any status other than 301 stops the run.
        if (velune::protocolo::status_registro(r) != "301") {
            estado.SkipWithError(("resposta " + r.substr(0, 80)).c_str());
            break;
        }
    }
}

// Within each pair only the flag differs, so the gap between the two times is the cost of
// connecting anew.
void BM_ConsultaConexaoMantida(benchmark::State& s) { consulta(s, true); }
void BM_ConsultaNovaConexao(benchmark::State& s) { consulta(s, false); }
void BM_CancelamentoConexaoMantida(benchmark::State& s) { cancelamento(s, true); }
void BM_CancelamentoNovaConexao(benchmark::State& s) { cancelamento(s, false); }

// Repetitions, medians reported: the machine is shared and single runs are noisy.
BENCHMARK(BM_ConsultaConexaoMantida)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Real time is used because a call also waits for the simulator, another process whose work this
// one's CPU time would miss.
BENCHMARK(BM_ConsultaNovaConexao)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CancelamentoConexaoMantida)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CancelamentoNovaConexao)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
