// Documents validated per second: CPF, CNPJ, CMC-7 reader and typed lines through their
// field rules, and a mixed batch through the command-line checker.
#include "consulta/validacao/Documento.h"
#include "consulta/validacao/RegrasCampo.h"
#include "consulta/validacao/ValidaLinhas.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

using namespace validacao;

namespace {

// The last entry is the first with its final check digit changed from 5 to 6, so a rejected number
// is timed along with accepted ones.
const std::vector<std::string> CPFS = {"52998224725", "11144477735", "12345678909", "52998224726"};
const std::vector<std::string> CNPJS = {"11222333000181", "00000000000191", "11222333000182"};
// The third line differs from the first only in its last digit, 3 instead of 2.
const std::vector<std::string> LEITORAS = {"<34100011<0180001235>600123456782:",
                                           "<23704566<0189876545>201009876549:",
                                           "<34100011<0180001235>600123456783:"};
// Same groups as the first two reader lines, separated by dots; in the third, the first group ends
// in 2 instead of 1.
const std::vector<std::string> DIGITADAS = {"34100011.0180001235.600123456782",
                                            "23704566.0189876545.201009876549",
                                            "34100012.0180001235.600123456782"};

// Times one validation per iteration, going round the list, so the figure is an average over its
// mix of entries. `itens` must not be empty: the index wraps with a modulo by its size.
// DoNotOptimize keeps the compiler from dropping a result nobody reads.
void por_item(benchmark::State& estado, const std::vector<std::string>& itens, auto&& valida) {
    std::size_t i = 0;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(valida(itens[i]));
        i = (i + 1) % itens.size();
    }
    estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()));
}

void BM_Cpf(benchmark::State& s) {
    por_item(s, CPFS, [](const std::string& d) { return Valida_documento(d, "1"); });
}
void BM_Cnpj(benchmark::State& s) {
    por_item(s, CNPJS, [](const std::string& d) { return Valida_documento(d, "1"); });
}
void BM_Cmc7Leitora(benchmark::State& s) {
    por_item(s, LEITORAS, [](const std::string& l) { return Regra_cmc7(l, LayoutCmc7::Leitora); });
}
void BM_Cmc7Digitada(benchmark::State& s) {
    por_item(s, DIGITADAS, [](const std::string& l) { return Regra_cmc7(l, LayoutCmc7::Digitado); });
}

// 10 000 mixed lines through executa_valida, as `quiralctl valida` reads them.
void BM_ExecutaValidaLote(benchmark::State& s) {
    std::string entrada;
    const std::vector<const std::vector<std::string>*> fontes = {&CPFS, &CNPJS, &LEITORAS, &DIGITADAS};
    constexpr int LINHAS = 10000;
    for (int i = 0; i < LINHAS; ++i) {
        // The remainder by 4 picks the list and the remainder by that list's size picks the entry:
        // i = 5 gives CNPJS, then entry 5 % 3 = 2. The text is built once, outside the timed loop.
        const auto& fonte = *fontes[i % fontes.size()];
        entrada += fonte[i % fonte.size()] + "\r\n";
    }
    for (auto _ : s) {
        // Reading uses up the input stream, so each iteration needs a new one; building both
        // streams is therefore part of the measured time.
        std::istringstream in(entrada);
        std::ostringstream out;
        benchmark::DoNotOptimize(executa_valida(in, out, "1"));
    }
    // One iteration handles the whole batch, hence the factor: the reported rate is lines per
    // second, comparable with the single-item benchmarks.
    s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * LINHAS);
}

BENCHMARK(BM_Cpf);
BENCHMARK(BM_Cnpj);
BENCHMARK(BM_Cmc7Leitora);
BENCHMARK(BM_Cmc7Digitada);
BENCHMARK(BM_ExecutaValidaLote)->Unit(benchmark::kMillisecond);

}  // namespace
