// The database floor: what one journal-shaped row inserted and committed costs (forced writes
// on), through our layer and through isql-fb, measured in one run on the same database file.
// Usage: bench_db_piso [rows]   (TMPDIR chooses the disk the database lives on)
#include "db/Banco.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "db/tests/apoio/ProcessoFilho.h"

#include <sys/vfs.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Relogio = std::chrono::steady_clock;

// Times one whole batch, so callers divide by the number of rows themselves.
double milissegundos(const std::function<void()>& trabalho) {
    auto inicio = Relogio::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

// No key and no index, so an insert pays for the row and its commit, with no index to maintain.
const char* const kTabela =
    "CREATE TABLE CONSULTA (COD_CONSULTA INTEGER, DATA DATE, HORA TIME, DOCUMENTO VARCHAR(14), "
    "RESULTADO CHAR(1), RESULTADO_HTML VARCHAR(60), TIPO_CONSULTA INTEGER, VALOR NUMERIC(15,2), "
    "COD_USUARIO INTEGER, LOGIN VARCHAR(10))";

const char* const kInsert =
    "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, TIPO_CONSULTA, "
    "VALOR, COD_USUARIO, LOGIN) VALUES (:COD, :DATA, :HORA, :DOC, :RES, :HTML, :TIPO, :VALOR, :USU, :LOGIN)";

// Shared by both writers so their rows carry the same text. The path is only stored, and with a
// seven-digit code it takes 35 of the column's 60 characters.
std::string pagina(int cod) { return "/opt/quiral/Consulta/nc_" + std::to_string(cod) + ".htm"; }

// Writes the codes from `de` up to but not including `ate`, one commit per row. With `retendo` the
// transaction context lives on between rows; without it each row also pays for a new transaction.
void grava_pela_camada(db::Transacao& t, int de, int ate, bool retendo) {
    db::Comando ins(t, kInsert);
    for (int cod = de; cod < ate; ++cod) {
        ins.define("COD", int32_t{cod});
        ins.define("DATA", db::Data{2024, 5, 17});
        // The remainder keeps the seconds within 0 to 59 for any code.
        ins.define("HORA", db::Hora{14, 30, cod % 60, 0});
        ins.define("DOC", std::string("12345678909"));
        ins.define("RES", std::string(cod % 2 ? "1" : "0"));
        ins.define("HTML", pagina(cod));
        ins.define("TIPO", int32_t{2});
        // Counted in cents: 123457 is the 1234.57 that the isql script writes.
        ins.define("VALOR", db::Centavos{123457});
        ins.define("USU", int32_t{1});
        ins.define("LOGIN", std::string("123456"));
        ins.executa();
        if (retendo) t.commit_retaining();
        else t.commit();   // the next executa starts a new transaction
    }
}

// Builds the same rows as literal SQL with a COMMIT after each, to match the layer's one commit
// per row. Since each INSERT is a new text, isql prepares every one afresh, and that is part of
// its time per row.
std::string script_isql(int de, int ate) {
    std::string s = "SET AUTODDL OFF;\n";
    for (int cod = de; cod < ate; ++cod) {
        // Adding 10 keeps the seconds at two digits without padding: code 7 gives 17, code 49
        // gives 59.
        s += "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML, TIPO_CONSULTA, "
             "VALOR, COD_USUARIO, LOGIN) VALUES (" + std::to_string(cod) + ", '2024-05-17', '14:30:" +
             std::to_string(10 + cod % 50) + "', '12345678909', '" + (cod % 2 ? "1" : "0") + "', '" + pagina(cod) +
             "', 2, 1234.57, 1, '123456');\nCOMMIT;\n";
    }
    return s;
}

// The time covers the whole process: start, attach, script and exit. With -q a script that
// succeeds prints nothing, so any output counts as a failure even when the exit code is 0.
double roda_isql(const std::string& arquivo, const std::string& script) {
    db::teste::ResultadoProcesso r;
    double ms = milissegundos([&] { r = db::teste::executa_processo({"isql-fb", "-q", "-user", "SYSDBA", arquivo}, script); });
    if (r.codigo != 0 || !r.saida.empty()) {
        std::fprintf(stderr, "isql-fb falhou (%d): %s\n", r.codigo, r.saida.c_str());
        std::exit(1);
    }
    return ms;
}

const char* tipo_do_disco(const std::string& pasta) {
    struct statfs fs{};
    if (statfs(pasta.c_str(), &fs) != 0) return "?";
    // The cast matters where f_type is a signed 32-bit type: the btrfs number is above 0x7FFFFFFF
    // and would compare as negative.
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x01021994: return "tmpfs (fsync is free: not a real floor)";
        case 0xEF53: return "ext2/3/4";
        case 0x9123683E: return "btrfs";
        case 0x58465342: return "xfs";
        case 0x794C7630: return "overlayfs";
        default: return "other";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 200;
    if (n <= 0) return 2;
    try {
        db::teste::BancoTemporario banco(db::teste::Escrita::forcada);
        banco.executa(kTabela);
        auto& t = banco.transacao();

        // Asks the database itself whether forced writes are on, so the report shows the setting
        // in effect and not just the one requested.
        db::Comando fw(t, "SELECT MON$FORCED_WRITES AS FW, MON$PAGE_SIZE AS PS FROM MON$DATABASE");
        fw.executa();
        std::printf("database      %s\nfilesystem    %s\nforced writes %s, page size %lld\nrows per run  %d\n\n",
                    banco.arquivo().c_str(), tipo_do_disco(banco.pasta().string()),
                    fw.inteiro("FW") ? "on" : "OFF", static_cast<long long>(fw.inteiro("PS")), n);
        fw.fecha();
        t.commit_retaining();

        // Warm-up: first statements load metadata and grow the file.
        grava_pela_camada(t, 1000000, 1000000 + n / 10 + 1, true);

        // Each of the four timed runs has its own range of n codes: for n = 200 these start at 0,
        // 200, 400 and 600.
        double camada_ret = milissegundos([&] { grava_pela_camada(t, 0, n, true); });
        double camada_com = milissegundos([&] { grava_pela_camada(t, n, 2 * n, false); });
        // isql-fb alone on the file, as the layer was; then once more while we hold the file open
        // (shared engine mode: the two processes coordinate through the lock manager).
        banco.conexao().desconecta();
        // A script with no rows costs only isql's start, attach and exit; this is what gets
        // subtracted from the full runs.
        double isql_vazio = roda_isql(banco.arquivo(), "SET AUTODDL OFF;\n");
        double isql = roda_isql(banco.arquivo(), script_isql(2 * n, 3 * n));
        // Reconnected before the last run so that this process holds the file open while isql
        // writes to it.
        banco.conexao().conecta();
        t.inicia();
        double isql_compartilhado = roda_isql(banco.arquivo(), script_isql(3 * n, 4 * n));

        // The warm-up rows have codes from 1000000 up, so this condition leaves them out and
        // exactly 4 * n must remain, 800 for n = 200.
        db::Comando conta(t, "SELECT COUNT(*) AS N FROM CONSULTA WHERE COD_CONSULTA < 1000000");
        conta.executa();
        if (conta.inteiro("N") != 4 * n) {
            std::fprintf(stderr, "expected %d rows, found %lld\n", 4 * n, static_cast<long long>(conta.inteiro("N")));
            return 1;
        }

        double por_ret = camada_ret / n, por_com = camada_com / n, por_isql = isql / n;
        // With 900 ms for the script, 100 ms for the empty one and n = 200, the net cost is 4.0 ms
        // per row against 4.5 with the start-up.
        double por_isql_liquido = (isql - isql_vazio) / n;
        std::printf("%-46s %9.3f ms/row\n", "layer: insert + commit retaining", por_ret);
        std::printf("%-46s %9.3f ms/row\n", "layer: insert + commit", por_com);
        std::printf("%-46s %9.3f ms/row\n", "isql-fb: insert + COMMIT, one process", por_isql);
        std::printf("%-46s %9.3f ms/row  (start-up %.1f ms removed)\n", "isql-fb: same, without its start-up",
                    por_isql_liquido, isql_vazio);
        std::printf("%-46s %9.3f ms/row\n", "isql-fb: same, file also held by this process",
                    (isql_compartilhado - isql_vazio) / n);
        // Above 1, the layer costs more per row than isql does once its start-up is taken off.
        std::printf("\nratio layer(retaining) / isql-fb(net)  %.2f\n", por_ret / por_isql_liquido);
        std::printf("ratio layer(commit)    / isql-fb(net)  %.2f\n", por_com / por_isql_liquido);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
}
