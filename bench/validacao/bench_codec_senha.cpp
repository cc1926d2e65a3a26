// Cost of encoding and decoding one password (each call runs Blowfish's key schedule).
#include "seguranca/codec/CodecSenha.h"

#include <benchmark/benchmark.h>

namespace {

const std::string CHAVE = "qwertyuiopa";

void BM_CodificaSenha(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(seguranca::codifica_senha("SENHA123", CHAVE));
    s.SetItemsProcessed(static_cast<int64_t>(s.iterations()));
}

void BM_DecodificaSenha(benchmark::State& s) {
    const auto texto = seguranca::codifica_senha("SENHA123", CHAVE);
    for (auto _ : s) benchmark::DoNotOptimize(seguranca::decodifica_senha(texto, CHAVE));
    s.SetItemsProcessed(static_cast<int64_t>(s.iterations()));
}

BENCHMARK(BM_CodificaSenha);
BENCHMARK(BM_DecodificaSenha);

}  // namespace
