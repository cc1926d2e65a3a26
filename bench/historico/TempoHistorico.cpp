// The history search on a large journal: a generated CONSULTA of N rows (many documents, logins,
// products and days), then the searches by document, by login and by period and the unfiltered
// list, each timed to the first page shown and to the count, first without the journal's IX_
// indexes and then with them; and the list model's memory after scrolling far.
// Usage: bench_historico [rows=1000000] [rows scrolled=200000]   (TMPDIR chooses the disk)
#include "bench/apoio/DiarioGerado.h"
#include "bench/apoio/Medidas.h"
#include "consulta/tests/apoio/BancoConsulta.h"
#include "historico/ModeloHistorico.h"
#include "launcher/IndicesConsulta.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::Relogio;
using historico::FiltroHistorico;
using historico::ModeloHistorico;

using namespace bench::diario;
using bench::rss_maximo_kb;
using bench::tempo;

struct Medida {
    double abre = 0, conta = 0;
    int linhas = 0;
    int64_t registros = 0;
};

// Median of `vezes` runs of each filter the generator gives: open + first page, and the count.
Medida mede(ModeloHistorico& modelo, int vezes, const std::function<FiltroHistorico(int)>& filtro) {
    std::vector<double> abre, conta;
    Medida m;
    for (int i = 0; i < vezes; ++i) {
        const FiltroHistorico f = filtro(i);
        abre.push_back(tempo([&] { modelo.abre(f); }));
        conta.push_back(tempo([&] { m.registros = modelo.conta(f); }));
        m.linhas = modelo.rowCount();
        modelo.fecha();
    }
    m.abre = bench::mediana(abre);
    m.conta = bench::mediana(conta);
    return m;
}

void mostra(const char* rotulo, const Medida& m) {
    std::printf("  %-34s primeira página %9.1f ms   contagem %9.1f ms   (%d linhas mostradas, %lld registros)\n",
                rotulo, m.abre, m.conta, m.linhas, static_cast<long long>(m.registros));
}

void rodada(const char* titulo, ModeloHistorico& modelo, int documentos) {
    std::printf("%s\n", titulo);
    mostra("documento", mede(modelo, 7, [&](int i) {
        FiltroHistorico f;
        f.CIC = QString::fromStdString(documento(i * 7919 % documentos));
        return f;
    }));
    mostra("documento + login", mede(modelo, 7, [&](int i) {
        FiltroHistorico f;
        f.CIC = QString::fromStdString(documento(i * 7919 % documentos));
        f.LOGIN = QString::fromStdString(login(i % logins));
        return f;
    }));
    mostra("login", mede(modelo, 3, [](int i) {
        FiltroHistorico f;
        f.LOGIN = QString::fromStdString(login(i * 7 % logins));
        return f;
    }));
    mostra("período (um mês)", mede(modelo, 3, [](int i) {
        FiltroHistorico f;
        f.periodo = true;
        f.inicio = primeiro_dia.addMonths(6 + 5 * i);
        f.fim = f.inicio.addMonths(1).addDays(-1);
        return f;
    }));
    mostra("período (um dia) + Com registro", mede(modelo, 3, [](int i) {
        FiltroHistorico f;
        f.periodo = true;
        f.inicio = f.fim = primeiro_dia.addDays(100 + 200 * i);
        f.resultado = historico::ResultadoFiltro::com_registro;
        return f;
    }));
    mostra("sem filtro (mais novas primeiro)", mede(modelo, 3, [](int) { return FiltroHistorico{}; }));
}

}  // namespace

int main(int argc, char** argv) {
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rolar = argc > 2 ? std::atoi(argv[2]) : 200000;
    const int documentos = std::max(1, linhas / 10);

    consulta::teste::BancoConsulta banco;   // installed and migrated, forced writes off
    auto& t = banco.transacao();
    std::printf("diário de %d linhas, %d documentos, %d logins, %d dias, 8 produtos\n", linhas, documentos,
                logins, dias);
    std::printf("geração (uma transação, insert preparado, forced writes off): %.1f s\n",
                tempo([&] { gera(t, linhas, documentos); }) / 1000);

    {
        ModeloHistorico modelo(t);
        rodada("sem os índices IX_", modelo, documentos);
    }
    std::printf("criação dos índices IX_ (cria_indices_consulta): %.1f s\n",
                tempo([&] { migracao::cria_indices_consulta(t); }) / 1000);

    ModeloHistorico modelo(t);
    rodada("com os índices IX_", modelo, documentos);

    // Memory: the unfiltered list scrolled down `rolar` rows, a page per fetch as the view asks.
    const long rss_antes = rss_maximo_kb();
    modelo.abre({});
    double ms_rolar = tempo([&] {
        while (modelo.rowCount() < rolar && modelo.canFetchMore()) modelo.fetchMore();
    });
    const long rss_depois = rss_maximo_kb();
    const QString ultima = modelo.data(modelo.index(modelo.rowCount() - 1, 2)).toString();
    std::printf("lista sem filtro rolada até a linha %d em %.1f s (última: %s): modelo %.1f MB (%.0f bytes/linha); "
                "pico do processo (getrusage, motor embutido incluído) %.1f MB -> %.1f MB\n",
                modelo.rowCount(), ms_rolar / 1000, ultima.toUtf8().constData(),
                double(modelo.bytes_guardados()) / 1e6, double(modelo.bytes_guardados()) / modelo.rowCount(),
                double(rss_antes) / 1024, double(rss_depois) / 1024);
    return 0;
}
