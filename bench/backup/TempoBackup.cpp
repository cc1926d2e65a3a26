// Backup and restore times of an installed database holding a large journal: one backup run as
// the screen and quiralctl make it (main connection released, the service through our layer),
// a restore through the same layer, then gbak backing up and restoring the same file.
// Usage: bench_backup [journal rows]   (default 100000; TMPDIR chooses the disk)
#include "config/backup/RotinaBackup.h"
#include "db/tests/apoio/ProcessoFilho.h"
#include "launcher/tests/apoio/BancoInstalado.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Wall time from a steady clock, so a system clock adjustment cannot distort it. An exception from
// the work passes through and no time is returned.
double segundos(const std::function<void()>& trabalho) {
    const auto inicio = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Counts the service's progress lines instead of printing them, so terminal output does not add to
// the measured backup time; the count appears in the report.
class SemSaida : public backup::AoBackup {
public:
    void linha(const std::string&) override { ++linhas; }
    int linhas = 0;
};

// Runs gbak as a child process and waits for it, so its start-up is part of the measured time. A
// nonzero exit code prints gbak's output and ends the whole benchmark, so no time is reported for
// a failed run.
void gbak(const std::vector<std::string>& argumentos) {
    std::vector<std::string> argv{"gbak", "-user", "SYSDBA"};
    argv.insert(argv.end(), argumentos.begin(), argumentos.end());
    const auto r = db::teste::executa_processo(argv);
    if (r.codigo != 0) {
        std::fprintf(stderr, "gbak falhou (%d): %s\n", r.codigo, r.saida.c_str());
        std::exit(1);
    }
}

int64_t conta(db::Transacao& t) {
    db::Comando c(t, "SELECT COUNT(*) AS N FROM CONSULTA");
    c.executa();
    return c.inteiro("N");
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so the check below rejects it along with zero
    // and negative counts.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n <= 0) return 2;
    try {
        lancador::teste::BancoInstalado banco;
        // The loop runs inside the server, so the load is one statement rather than n round trips.
        // Values derive from I: row 701 gets date 2025-12-31, document 00000000701, result 1 and
        // type 6.
        banco.executa(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(n) + ") DO BEGIN "
            "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, TIPO_CONSULTA, "
            "COD_USUARIO) VALUES (:I, DATEADD(-MOD(:I, 700) DAY TO DATE '2026-01-01'), '14:30:00', "
            "LPAD(:I, 11, '0'), MOD(:I, 2), '/opt/quiral/Consulta/nc_' || :I || '.htm', MOD(:I, 8) + 1, 1); "
            "I = I + 1; END END");
        // The backups read through other connections, which see only committed rows.
        banco.transacao().commit_retaining();
        const auto pasta = banco.pasta();
        std::printf("database  %s (%.1f MB), %d journal rows\n\n", banco.arquivo().c_str(),
                    std::filesystem::file_size(banco.arquivo()) / 1e6, n);

        SemSaida ao;
        backup::RotinaBackup rotina({banco.conexao(), {"SYSDBA", std::nullopt}, 1, quiral::Relogio::sistema()}, ao);
        backup::Execucao execucao;
        // The result is kept outside the timed work so that falha can be checked once the clock
        // has stopped.
        const double nosso_backup = segundos([&] { execucao = rotina.Executa((pasta / "servico.gbk").string()); });
        if (execucao.falha) {
            std::fprintf(stderr, "backup falhou: %s\n", execucao.falha->c_str());
            return 1;
        }
        // Restores the file the backup above has just written, so the order matters. The target is
        // a new database beside it, and the installed one is left as it was.
        const double nosso_restauro = segundos([&] {
            db::ServicoBanco("", {"SYSDBA", std::nullopt})
                .restaura((pasta / "servico.gbk").string(), (pasta / "servico.gdb").string());
        });
        // The same source database as our backup, with file names of its own, so each restore
        // reads the backup made by its own tool.
        const double gbak_backup = segundos([&] { gbak({"-b", banco.arquivo(), (pasta / "gbak.gbk").string()}); });
        const double gbak_restauro =
            segundos([&] { gbak({"-c", (pasta / "gbak.gbk").string(), (pasta / "gbak.gdb").string()}); });

        // Both restored databases must hold all n rows before any time is printed; a quick restore
        // that lost data would make the comparison worthless.
        for (const char* restaurado : {"servico.gdb", "gbak.gdb"}) {
            db::Conexao c;
            c.define_nome((pasta / restaurado).string());
            c.define_parametros({"user_name=SYSDBA"});
            c.conecta();
            c.transacao().inicia();
            if (conta(c.transacao()) != n) {
                std::fprintf(stderr, "%s: rows missing\n", restaurado);
                return 1;
            }
        }
        std::printf("%-34s %8.2f s  (%d service lines, %.1f MB)\n", "backup, service through our layer", nosso_backup,
                    ao.linhas, std::filesystem::file_size(pasta / "servico.gbk") / 1e6);
        std::printf("%-34s %8.2f s\n", "restore, service through our layer", nosso_restauro);
        std::printf("%-34s %8.2f s  (%.1f MB)\n", "backup, gbak", gbak_backup,
                    std::filesystem::file_size(pasta / "gbak.gbk") / 1e6);
        std::printf("%-34s %8.2f s\n", "restore, gbak", gbak_restauro);
        // Above 1 means our layer took longer: 6 s against gbak's 4 s prints 1.50.
        std::printf("\nratio ours/gbak  backup %.2f  restore %.2f\n", nosso_backup / gbak_backup,
                    nosso_restauro / gbak_restauro);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
