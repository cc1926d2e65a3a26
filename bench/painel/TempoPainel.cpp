// The consultation panel opened over a large journal: a generated CONSULTA of N rows over three
// years, then the panel's figures (per day and result, top logins, totals) for the last 90
// days, timed cold (first run) and warm (median of the next runs) once the launcher's steps
// made the journal's indexes and its daily counts (CONSULTA_DIA); and what the daily counts'
// trigger adds to a journal write (one row inserted and committed, before and after).
// Usage: bench_painel [rows=1000000] [days=90]   (TMPDIR chooses the disk)
#include "bench/apoio/DiarioGrande.h"
#include "bench/apoio/Medidas.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/ResumoConsultas.h"
#include "painel/ConsultasPainel.h"
#include "relatorios/tests/apoio/BancoBordero.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double tempo(const std::function<void()>& trabalho) {
    const auto t0 = bench::Relogio::now();
    trabalho();
    return bench::ms(t0, bench::Relogio::now());
}

void mede(const char* titulo, db::Transacao& t, const QDate& inicio, const QDate& fim) {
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
    const bench::DiarioGrande diario;

    relatorios::teste::BancoBordero banco;   // installed and migrated
    auto& t = banco.transacao();
    std::printf("diário de %d linhas, %d logins, %d dias (%s a %s), 8 produtos\n", linhas, diario.logins, diario.dias,
                diario.primeiro_dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                diario.ultimo_dia().toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData());
    std::printf("geração: %.1f s\n", tempo([&] { diario.gera(t, linhas, std::max(1, linhas / 10)); }) / 1000);

    const QDate fim = diario.ultimo_dia();
    const QDate inicio = fim.addDays(1 - dias_periodo);
    std::printf("período: %d dias até o último dia do diário\n", dias_periodo);
    std::printf("passo dos índices (cria_indices_consulta): %.1f s\n",
                tempo([&] { migracao::cria_indices_consulta(t); }) / 1000);
    const double escrita_antes = escrita_diario(t, linhas + 1);
    std::printf("passo das contagens diárias (cria_resumo_consultas, conta o diário inteiro): %.1f s\n",
                tempo([&] { migracao::cria_resumo_consultas(t); }) / 1000);
    const double escrita_depois = escrita_diario(t, linhas + 1 + 2 * escritas);
    {
        db::Comando n(t, "SELECT COUNT(*) AS N FROM CONSULTA_DIA");
        n.executa();
        std::printf("CONSULTA_DIA: %lld linhas\n", static_cast<long long>(n.inteiro("N")));
    }
    std::printf("gravação de uma consulta no diário (insert + commit, mediana de %d): %.3f ms sem o gatilho, "
                "%.3f ms com ele\n", escritas, escrita_antes, escrita_depois);
    mede("painel sobre CONSULTA_DIA", t, inicio, fim);
    return 0;
}
