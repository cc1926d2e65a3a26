// The factoring lot's cost: the sum per debtor over titles already read (a hash per CIC, one
// item per new debtor), and the whole load (both queries, fetching, summing) from a
// demonstration database of the same size, all in one run.
// Usage: bench_agrega_titulos [titles]   (100000 by default; TMPDIR chooses the disk)
#include "bench/apoio/Medidas.h"
#include "consulta/lote/DemoFactoring.h"
#include "consulta/lote/Responsabilidade.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace consulta;

namespace {

using bench::mediana;
using bench::ms;
using bench::Relogio;

}  // namespace

int main(int argc, char** argv) {
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QDate hoje(2027, 3, 4);

    // Rows as the queries give them: about four titles per debtor, debtors seen in a scattered order.
    const int devedores = std::max(1, titulos / 4);
    std::vector<TituloAberto> linhas;
    linhas.reserve(static_cast<std::size_t>(titulos));
    for (int i = 0; i < titulos; ++i) {
        const long long d = (static_cast<long long>(i) * 7919) % devedores;
        linhas.push_back({QString::number(10000000000LL + d * 37), db::Centavos{1000 + i % 500000}});
    }
    std::vector<double> tempos;
    int novos = 0;
    for (int r = 0; r < 7; ++r) {
        LoteDocumentos lote;
        const auto t0 = Relogio::now();
        novos = Soma_titulos(linhas, lote);
        tempos.push_back(ms(t0, Relogio::now()));
    }
    std::printf("sum over rows read: %d titles -> %d debtors, median %.2f ms (min %.2f) over %zu runs, %.0f ns/title\n",
                titulos, novos, mediana(tempos), *std::min_element(tempos.begin(), tempos.end()), tempos.size(),
                mediana(tempos) * 1e6 / titulos);

    std::string modelo = (std::filesystem::temp_directory_path() / "quiral-bench-XXXXXX").string();
    if (!mkdtemp(modelo.data())) return 1;
    const std::filesystem::path pasta = modelo;
    const auto arquivo = pasta / "Dados.gdb";
    int codigo = 0;
    try {
        const auto c0 = Relogio::now();
        const ResumoDemoFactoring resumo = Cria_demo_factoring(arquivo, hoje, titulos);
        std::printf("demo database: %d titles, %d debtors, built in %.0f ms\n", resumo.titulos, resumo.sacados,
                    ms(c0, Relogio::now()));

        db::Conexao conexao;
        conexao.define_nome(arquivo.string());
        conexao.define_parametros({"user_name=SYSDBA"});
        conexao.conecta();
        conexao.transacao().inicia();
        // Every option, from far back: the widest selection the dialog can make.
        FiltroResponsabilidade filtro;
        filtro.de_inicial = hoje.addYears(-5);
        filtro.descontados = true;
        tempos.clear();
        int itens = 0;
        for (int r = 0; r < 5; ++r) {
            LoteDocumentos lote;
            const auto t0 = Relogio::now();
            itens = Carrega_responsabilidade(conexao.transacao(), filtro, lote).novos;
            tempos.push_back(ms(t0, Relogio::now()));
        }
        std::printf("whole load (both queries, fetch, sum): %d debtors, median %.1f ms (min %.1f) over %zu runs\n",
                    itens, mediana(tempos), *std::min_element(tempos.begin(), tempos.end()), tempos.size());

        // The same two queries only fetched, to split the load into the database's part and ours.
        tempos.clear();
        std::size_t lidas = 0;
        for (int r = 0; r < 5; ++r) {
            std::vector<TituloAberto> lidos;
            const auto t0 = Relogio::now();
            for (const auto consulta : {ConsultaResponsabilidade::qr_titulos, ConsultaResponsabilidade::qr_ocorrencias}) {
                db::Comando comando(conexao.transacao(), Texto_consulta(consulta, filtro, false).toStdString());
                comando.define("DTINICIAL", db::Data{filtro.de_inicial.year(), filtro.de_inicial.month(), filtro.de_inicial.day()});
                comando.abre();
                while (comando.proximo())
                    lidos.push_back({QString::fromStdString(comando.texto("CIC")), comando.centavos("VR_SALDO")});
                comando.fecha();
            }
            tempos.push_back(ms(t0, Relogio::now()));
            lidas = lidos.size();
        }
        std::printf("the two queries fetched alone: %zu rows, median %.1f ms (min %.1f) over %zu runs\n", lidas,
                    mediana(tempos), *std::min_element(tempos.begin(), tempos.end()), tempos.size());
        conexao.desconecta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_agrega_titulos: %s\n", e.what());
        codigo = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
    return codigo;
}
