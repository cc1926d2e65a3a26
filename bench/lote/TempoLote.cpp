// A whole document lot through the engine against the simulator on loopback (no added latency):
// the run end to end, the client's own time per item (minus the bureau's round trip measured
// alone with the same slots) against the database floor with the page file (one journal row
// inserted and committed, one page of the same size written), all in one run on one database
// file; then the import of a large file into a lot. The machine's load and the disk move during
// a long run: the floor and the bureau alone are sampled between the lot's items (one of each
// every few items, outside the items' own timings), so all three see the same moments.
// The lot runs three times over the same documents: without the look-up of each item's previous
// answer, with it (every document then has the first run's row to find), and without it again;
// the client's time per item with the look-up is set against the two runs without it.
// Usage: bench_lote [items [import lines]]   (default 10000 and 100000; TMPDIR picks the disk)
#include "bench/apoio/Documentos.h"
#include "bench/apoio/Medidas.h"
#include "bureau/LigacaoVelune.h"
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ImportaLote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/resposta/PaginaResposta.h"
#include "db/esquema/Esquema.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/Migrador.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Relogio.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QCoreApplication>
#include <QDate>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::cpf;
using bench::mediana;
using bench::ms;
using bench::Relogio;

void linha(const char* nome, const std::vector<double>& v) {
    std::printf("%-56s %9.3f ms  (mean %.3f, n=%zu)\n", nome, mediana(v),
                std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()), v.size());
}

// Times each item, and after every `passo`-th one takes one sample of each reference; the time
// the samples take is kept apart so the run's end-to-end figure can leave it out. With
// `anteriores`, each item's previous answer is read and kept as the front ends do, inside the
// item's time.
struct Cronometro : consulta::AcompanhamentoLote {
    std::size_t passo = 1;
    std::function<void()> amostra;
    consulta::LoteDocumentos* lote = nullptr;
    consulta::ResultadoAnterior* anteriores = nullptr;
    std::vector<double> por_item, consulta_anterior;
    double tempo_amostras = 0;
    std::size_t com_anterior = 0;
    Relogio::time_point antes;
    bool confirma(const QString&) override { return true; }
    void antes_do_item(std::size_t) override { antes = Relogio::now(); }
    void item(std::size_t n, const consulta::DesfechoItem& desfecho) override {
        if (anteriores) {
            const auto l0 = Relogio::now();
            consulta::Registra_desfecho(*lote, n, desfecho, *anteriores);
            consulta_anterior.push_back(ms(l0, Relogio::now()));
            com_anterior += lote->anterior(n).has_value();
        } else {
            consulta::Registra_desfecho(*lote, n, desfecho);
        }
        const auto depois = Relogio::now();
        por_item.push_back(ms(antes, depois));
        if ((n + 1) % passo == 0) {
            amostra();
            tempo_amostras += ms(depois, Relogio::now());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int linhas_importacao = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (n <= 0 || linhas_importacao < 0) return 2;
    QCoreApplication app(argc, argv);
    try {
        db::teste::BancoTemporario banco(db::teste::Escrita::forcada);
        const std::string pasta = banco.pasta().string() + "/";
        const QDate hoje = QDate::currentDate();
        const db::Data data{hoje.year(), hoje.month(), hoje.day()};
        esquema::cria_estrutura(banco.transacao());
        esquema::grava_sementes(banco.transacao(), {pasta, data});
        migracao::Migrador(banco.transacao()).executa();
        // The journal's indexes, as the launcher gives every installation after the dated steps.
        migracao::cria_indices_consulta(banco.transacao());
        banco.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO) VALUES (1, '11001', 'OPERADOR')");
        banco.executa("UPDATE PARAM SET FORMA_ACESSO = '0', CONEXAO_TCP = '1'");
        std::filesystem::create_directories(pasta + "Consulta");

        simulador::teste::ProcessoSimulador simulador;
        quiral::bureau::LigacaoVelune ligacao(simulador::teste::pasta_bin() + "/libVeluneSkt.so");
        const db::Param param = db::Le_param(banco.transacao());
        const quiral::ArquivoConfiguracao configuracao(QString::fromStdString(pasta + "Quiral.ini"));
        const consulta::DadosBureau bureau{simulador.host(), simulador.porta(), "5", "11001", "segredo"};
        auto& t = banco.transacao();

        // The floor: a journal row and a page of the simulator's size, before and after the lot.
        consulta::RegistroDocumento amostra;
        amostra.CIC = QString::fromStdString(cpf(0));
        const auto argumentos = consulta::Argumentos_socket(consulta::Slots_documento(bureau, "CARTORIAL", amostra));
        const QString pagina = QString::fromStdString(quiral::bureau::LigacaoVelune::chama<30>(ligacao.ConsultaSocket, argumentos));
        db::Comando ins(t, "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, "
                           "TIPO_CONSULTA, COD_USUARIO, LOGIN) VALUES (:C, :D, :H, '52998224725', '1', :P, 5, 1, '11001')");
        int proximo = 9000000;
        std::vector<double> piso, bureau_so;
        const auto amostra_referencias = [&] {
            auto t0 = Relogio::now();
            const std::string arquivo = pasta + "Consulta/piso_" + std::to_string(proximo) + ".htm";
            consulta::Grava_pagina(QString::fromStdString(arquivo), pagina);
            ins.define("C", int32_t(proximo));
            ins.define("D", data);
            ins.define("H", db::Hora{12, 0, proximo % 60, 0});
            ins.define("P", arquivo);
            ins.executa();
            t.commit_retaining();
            ++proximo;
            piso.push_back(ms(t0, Relogio::now()));
            t0 = Relogio::now();
            quiral::bureau::LigacaoVelune::chama<30>(ligacao.ConsultaSocket, argumentos);
            bureau_so.push_back(ms(t0, Relogio::now()));
        };
        // A few samples before the run, to warm both up; they are not counted.
        for (int i = 0; i < 20; ++i) amostra_referencias();
        piso.clear();
        bureau_so.clear();

        const consulta::MotorConsulta motor({ligacao, t, param, {"11001", "segredo"}, pasta, 1, configuracao,
                                             quiral::Relogio::sistema()});
        struct Execucao {
            std::vector<double> por_item, consulta_anterior;
            double total = 0;
            std::size_t com_anterior = 0;
        };
        const auto roda = [&](bool com_anterior) {
            consulta::LoteDocumentos lote;
            for (int i = 1; i <= n; ++i) {
                consulta::ItemDocumento item;
                item.dados.CIC = QString::fromStdString(cpf(i));
                lote.acrescenta(std::move(item));
            }
            consulta::ResultadoAnterior anteriores(t);
            Cronometro cronometro;
            cronometro.passo = std::size_t(std::max(1, n / 500));   // about 500 samples of each reference
            cronometro.amostra = amostra_referencias;
            cronometro.lote = &lote;
            if (com_anterior) cronometro.anteriores = &anteriores;
            const auto t0 = Relogio::now();
            const auto r = consulta::Executa_lote(motor, QStringLiteral("CARTORIAL"),
                                                  consulta::Itens_do_lote(lote, bureau, QStringLiteral("  CARTORIAL  ")),
                                                  cronometro);
            const double total = ms(t0, Relogio::now()) - cronometro.tempo_amostras;
            if (r.consultados != std::size_t(n) || r.falhas != 0)
                throw std::runtime_error("lot ended with " + std::to_string(r.consultados) + " consulted and " +
                                         std::to_string(r.falhas) + " failures");
            return Execucao{std::move(cronometro.por_item), std::move(cronometro.consulta_anterior), total,
                            cronometro.com_anterior};
        };
        const Execucao sem = roda(false), com = roda(true), sem_de_novo = roda(false);

        std::vector<std::string> documentos;
        for (int i = 0; i < linhas_importacao; ++i) documentos.push_back(cpf(i));
        const std::string arquivo = pasta + "LOTE.TXT";
        {
            std::ofstream f(arquivo, std::ios::binary);
            for (const auto& d : documentos) f << d << "   linha de teste\r\n";
        }
        const auto i0 = Relogio::now();
        consulta::LoteDocumentos importado;
        const int importados = consulta::Importa_documentos(importado, consulta::Le_arquivo_lote(arquivo), "5",
                                                            [](const QString&) {});
        const double importacao = ms(i0, Relogio::now());
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);

        const double b = mediana(bureau_so), p = mediana(piso);
        const double item = mediana(sem.por_item);
        const double total = sem.total;
        std::printf("database %s (forced writes on), lot of %d documents, page of %lld characters, medians\n\n",
                    banco.arquivo().c_str(), n, static_cast<long long>(pagina.size()));
        linha("database floor, between items: page file + row + commit", piso);
        linha("bureau alone, between items: ConsultaSocket round trip", bureau_so);
        linha("lot: one item, query to journal committed", sem.por_item);
        std::printf("\n%-56s %9.1f ms (%.3f ms per item)\n", "lot end to end", total, total / n);
        std::printf("%-56s %9.3f ms\n", "client's own time per item (minus bureau)", item - b);
        std::printf("%-56s %9.3f ms\n", "database floor with the page", p);
        std::printf("ratio client / floor                                     %.2f\n", (item - b) / p);

        // The previous answer's look-up: the client's own time per item with it against without it.
        const double cliente_sem = (mediana(sem.por_item) + mediana(sem_de_novo.por_item)) / 2 - b;
        const double cliente_com = mediana(com.por_item) - b;
        std::printf("\nprevious answer look-up (items that found one: %zu of %d)\n", com.com_anterior, n);
        linha("lot without the look-up, first run: one item", sem.por_item);
        linha("lot with the look-up: one item", com.por_item);
        linha("the look-up alone, inside the item above", com.consulta_anterior);
        linha("lot without the look-up, third run: one item", sem_de_novo.por_item);
        std::printf("%-56s %9.3f ms\n", "client's own time per item without (mean of both runs)", cliente_sem);
        std::printf("%-56s %9.3f ms\n", "client's own time per item with the look-up", cliente_com);
        std::printf("%-56s %9.1f ms / %.1f ms\n", "lot end to end with / without", com.total, sem.total);
        std::printf("ratio client with / without                              %.3f (goal < 1.10)\n",
                    cliente_com / cliente_sem);
        std::printf("\n%-56s %9.1f ms (%d documents)\n", "import of the file into a lot", importacao, importados);
        std::printf("%-56s %9.1f MiB\n", "peak resident memory of this process", double(uso.ru_maxrss) / 1024);
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "erro: %s\n", ex.what());
        return 1;
    }
}
