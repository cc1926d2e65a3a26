// The consultation panel opened over a large journal: a generated CONSULTA of N rows over three
// years, then the panel's figures (per day and result, top logins, totals) for the last 90
// days, timed cold (first run) and warm (median of the next runs): read from the journal itself
// through its date index, then from the daily counts (CONSULTA_DIA) the launcher's step makes;
// and what the daily counts' trigger adds to a journal write (forced writes on).
// Usage: bench_painel [rows=1000000] [days=90]   (TMPDIR chooses the disk)
#include "bench/apoio/DiarioGerado.h"
#include "bench/apoio/Medidas.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/Migrador.h"
#include "launcher/ResumoConsultas.h"
#include "db/esquema/Esquema.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "painel/ConsultasPainel.h"
#include "relatorios/tests/apoio/BancoBordero.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using bench::tempo;

// The panel's two queries over the journal itself, as they would read it without CONSULTA_DIA.
void direto(db::Transacao& t, const QDate& inicio, const QDate& fim) {
    for (const char* sql : {"SELECT DATA, COUNT(*) AS N, SUM(IIF(RESULTADO = '0', 1, 0)) AS NC FROM CONSULTA\n"
                            "WHERE DATA BETWEEN :INICIO AND :FIM GROUP BY DATA",
                            "SELECT LOGIN, COUNT(*) AS N FROM CONSULTA WHERE DATA BETWEEN :INICIO AND :FIM GROUP BY LOGIN"}) {
        db::Comando c(t, sql);
        c.define("INICIO", db::Data{inicio.year(), inicio.month(), inicio.day()});
        c.define("FIM", db::Data{fim.year(), fim.month(), fim.day()});
        c.abre();
        while (c.proximo()) {
        }
        c.fecha();
    }
}

void mede(const char* titulo, db::Transacao& t, const QDate& inicio, const QDate& fim, bool resumo) {
    if (!resumo) {
        const double primeira = tempo([&] { direto(t, inicio, fim); });
        std::vector<double> vezes;
        for (int i = 0; i < 5; ++i) vezes.push_back(tempo([&] { direto(t, inicio, fim); }));
        std::printf("%s\n  por dia + por login: primeira %.1f ms, mediana %.1f ms\n", titulo, primeira,
                    bench::mediana(vezes));
        return;
    }
    painel::ConsultasPainel consultas(t);
    painel::ResumoPainel r;
    const double primeira = tempo([&] { r = consultas.resumo(inicio, fim, 10); });
    std::vector<double> vezes;
    for (int i = 0; i < 7; ++i) vezes.push_back(tempo([&] { r = consultas.resumo(inicio, fim, 10); }));
    std::vector<double> dia, login;
    for (int i = 0; i < 5; ++i) {
        dia.push_back(tempo([&] { consultas.por_dia(inicio, fim); }));
        login.push_back(tempo([&] { consultas.por_login(inicio, fim, 10); }));
    }
    std::printf("%s\n  painel inteiro: primeira %.1f ms, mediana %.1f ms (por dia %.1f ms, por login %.1f ms)\n"
                "  %lld consultas em %zu dias, %.1f%% com registro, login mais ativo %s (%lld)\n",
                titulo, primeira, bench::mediana(vezes), bench::mediana(dia), bench::mediana(login),
                static_cast<long long>(r.totais.consultas), r.dias.size(), r.totais.percentual_registro(),
                r.logins.empty() ? "-" : r.logins.front().login.toUtf8().constData(),
                static_cast<long long>(r.logins.empty() ? 0 : r.logins.front().quantidade));
}

// The history purge's cost: the journal's rows of [de, ate) deleted and committed.
double expurgo(db::Transacao& t, const QDate& de, const QDate& ate) {
    return tempo([&] {
        db::Comando apaga(t, "DELETE FROM CONSULTA WHERE DATA >= :DE AND DATA < :ATE");
        apaga.define("DE", db::Data{de.year(), de.month(), de.day()});
        apaga.define("ATE", db::Data{ate.year(), ate.month(), ate.day()});
        apaga.executa();
        t.commit_retaining();
    });
}

const int escritas = 200;

// Median time of one journal row inserted and committed, as the consultation screens write it.
double escrita_diario(db::Transacao& t, int primeiro_cod) {
    db::Comando ins(t,
                    "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA, LOGIN)\n"
                    "VALUES (:COD, CURRENT_DATE, CURRENT_TIME, '11144477735', '0', 5, '11001')");
    std::vector<double> vezes;
    for (int i = 0; i < escritas; ++i)
        vezes.push_back(tempo([&] {
            ins.define("COD", int32_t(primeiro_cod + i));
            ins.executa();
            t.commit_retaining();
        }));
    return bench::mediana(vezes);
}

}  // namespace

int main(int argc, char** argv) {
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int dias_periodo = argc > 2 ? std::atoi(argv[2]) : 90;
    namespace diario = bench::diario;

    relatorios::teste::BancoBordero banco;   // installed and migrated
    auto& t = banco.transacao();
    std::printf("diário de %d linhas, %d logins, %d dias (%s a %s), 8 produtos\n", linhas, diario::logins, diario::dias,
                diario::primeiro_dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                diario::ultimo_dia().toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData());
    std::printf("geração: %.1f s\n", tempo([&] { diario::gera(t, linhas, std::max(1, linhas / 10)); }) / 1000);

    const QDate fim = diario::ultimo_dia();
    const QDate inicio = fim.addDays(1 - dias_periodo);
    std::printf("período: %d dias até o último dia do diário\n", dias_periodo);
    std::printf("passo dos índices (cria_indices_consulta): %.1f s\n",
                tempo([&] { migracao::cria_indices_consulta(t); }) / 1000);
    mede("painel lendo o próprio diário (CONSULTA, índice IX_CONSULTA_DATA_HORA)", t, inicio, fim, false);
    expurgo(t, diario::primeiro_dia, diario::primeiro_dia.addDays(10));   // warms the pages the purges walk
    const double expurgo_antes = expurgo(t, diario::primeiro_dia.addDays(10), diario::primeiro_dia.addDays(40));
    std::printf("passo das contagens diárias (cria_resumo_consultas, conta o diário inteiro): %.1f s\n",
                tempo([&] { migracao::cria_resumo_consultas(t); }) / 1000);
    {
        db::Comando n(t, "SELECT COUNT(*) AS N FROM CONSULTA_DIA");
        n.executa();
        std::printf("CONSULTA_DIA: %lld linhas\n", static_cast<long long>(n.inteiro("N")));
    }
    mede("painel sobre CONSULTA_DIA", t, inicio, fim, true);
    const double expurgo_depois = expurgo(t, diario::primeiro_dia.addDays(40), diario::primeiro_dia.addDays(70));
    std::printf("expurgo de 30 dias do diário (DELETE por data, ~27 mil linhas): %.0f ms sem o gatilho, %.0f ms com ele\n",
                expurgo_antes, expurgo_depois);

    // The journal write's cost with and without the trigger, forced writes on (the yardstick
    // of anything that writes the journal), on a small database of its own.
    {
        db::teste::BancoTemporario forcado(db::teste::Escrita::forcada);
        auto& tf = forcado.transacao();
        esquema::cria_estrutura(tf);
        esquema::grava_sementes(tf, {forcado.pasta().string(), {2027, 3, 1}});
        migracao::Migrador(tf).executa();
        const double antes = escrita_diario(tf, 1);
        migracao::cria_resumo_consultas(tf);
        const double depois = escrita_diario(tf, 1 + escritas);
        std::printf("gravação de uma consulta (insert + commit retaining, forced writes on, mediana de %d): "
                    "%.2f ms sem o gatilho, %.2f ms com ele\n", escritas, antes, depois);
    }
    return 0;
}
