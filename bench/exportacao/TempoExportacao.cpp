// The history of a large journal written as a spreadsheet: a generated CONSULTA of N rows (the
// history benchmark's journal), then the unfiltered history (every row, newest first) written
// to XLSX and to CSV, each in a process of its own so that its peak resident memory
// (getrusage ru_maxrss) is the export's alone, the embedded engine included, and not the
// generation's. A process that only attaches and counts the rows gives the engine's own share.
// Usage: bench_exportacao [rows=1000000]   (TMPDIR chooses the disk for the database and files)
#include "bench/apoio/DiarioGerado.h"
#include "bench/apoio/Medidas.h"
#include "consulta/tests/apoio/BancoConsulta.h"
#include "exportacao/FormatoPlanilha.h"
#include "historico/ExportaHistorico.h"
#include "launcher/IndicesConsulta.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The child's part: attach to `banco`, then write `arquivo` ("-" only counts the rows).
int exporta(const std::string& banco, const std::string& arquivo) {
    db::Conexao conexao;
    conexao.define_nome(banco);
    conexao.define_parametros({"user_name=SYSDBA"});
    conexao.conecta();
    auto& t = conexao.transacao();
    int64_t linhas = 0;
    const double ms = bench::tempo([&] {
        if (arquivo == "-") {
            db::Comando c(t, "SELECT COUNT(*) N FROM CONSULTA");
            c.executa();
            linhas = c.inteiro("N");
            return;
        }
        const auto saida = exportacao::Cria_saida(QString::fromStdString(arquivo));
        historico::Exporta_historico(t, historico::FiltroHistorico{}, *saida);
        linhas = saida->linhas();
    });
    t.commit();
    conexao.desconecta();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double cpu_ms = (double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e6 +
                           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec)) / 1000;
    std::printf("%.0f %.0f %ld %lld\n", ms, cpu_ms, bench::rss_maximo_kb(), static_cast<long long>(linhas));
    return 0;
}

struct Resultado {
    double ms = 0, cpu_ms = 0;   // wall clock of the export; the process's processor time (user + system)
    long rss_kb = 0;
    long long linhas = 0;
};

// Runs this program again as `--exporta BANCO ARQUIVO` and reads its figures.
Resultado em_processo(const char* programa, const std::string& banco, const std::string& arquivo) {
    int canal[2];
    if (pipe(canal) != 0) std::exit(1);
    const pid_t filho = fork();
    if (filho == 0) {
        dup2(canal[1], STDOUT_FILENO);
        close(canal[0]);
        close(canal[1]);
        execl(programa, programa, "--exporta", banco.c_str(), arquivo.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(canal[1]);
    char texto[256] = {};
    std::size_t lido = 0;
    while (lido + 1 < sizeof texto) {
        const ssize_t n = read(canal[0], texto + lido, sizeof texto - 1 - lido);
        if (n <= 0) break;
        lido += std::size_t(n);
    }
    close(canal[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    Resultado r;
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || std::sscanf(texto, "%lf %lf %ld %lld", &r.ms, &r.cpu_ms, &r.rss_kb, &r.linhas) != 4) {
        std::fprintf(stderr, "a exportação falhou: %s\n", texto);
        std::exit(1);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--exporta") == 0) return exporta(argv[2], argv[3]);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int documentos = std::max(1, linhas / 10);

    consulta::teste::BancoConsulta banco;   // installed and migrated, forced writes off
    auto& t = banco.transacao();
    std::printf("diário de %d linhas\n", linhas);
    std::printf("geração: %.1f s\n", bench::tempo([&] { bench::diario::gera(t, linhas, documentos); }) / 1000);
    migracao::cria_indices_consulta(t);
    t.commit();

    const Resultado base = em_processo("/proc/self/exe", banco.arquivo(), "-");
    std::printf("só conectar e contar (%lld linhas): %.1f s, pico %.1f MB\n", base.linhas, base.ms / 1000,
                double(base.rss_kb) / 1024);
    for (const char* nome : {"historico.xlsx", "historico.csv"}) {
        const std::string arquivo = (banco.pasta() / nome).string();
        const Resultado r = em_processo("/proc/self/exe", banco.arquivo(), arquivo);
        std::printf("%-15s %lld linhas: %.1f s (%.0f linhas/s; processador %.1f s), pico %.1f MB, arquivo %.1f MB\n",
                    nome, r.linhas, r.ms / 1000, double(r.linhas) / (r.ms / 1000), r.cpu_ms / 1000,
                    double(r.rss_kb) / 1024, double(std::filesystem::file_size(arquivo)) / 1e6);
        std::filesystem::remove(arquivo);
    }
    return 0;
}
