/*
 * Reads the panel's figures from CONSULTA_DIA and shapes them for display. por_dia and por_login
 * each run one grouped query over the same inclusive period, and the totals are added up from the
 * daily list instead of being queried. The queries start the shared transaction if it is idle and
 * never end it, so that is left to its owner.
 */
#include "painel/ConsultasPainel.h"

#include <algorithm>
#include <map>

namespace painel {

// The guard avoids dividing by zero in an empty period. 372 of 1234 gives about 30.15.
double TotaisPainel::percentual_registro() const {
    return consultas > 0 ? 100.0 * double(com_registro) / double(consultas) : 0.0;
}

namespace {

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

QDate data_qt(const std::optional<db::Data>& d) { return d ? QDate(d->ano, d->mes, d->dia) : QDate(); }

void define_periodo(db::Comando& comando, const QDate& inicio, const QDate& fim) {
    comando.define("INICIO", data_banco(inicio));
    comando.define("FIM", data_banco(fim));
}

}  // namespace

std::vector<ConsultasDia> ConsultasPainel::por_dia(const QDate& inicio, const QDate& fim) {
    std::vector<ConsultasDia> dias;
    if (!inicio.isValid() || !fim.isValid() || inicio > fim) return dias;
    // The list is filled with zeroed days first, because the query returns no row for a day
    // without consultations.
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) dias.push_back({d, 0, 0});

    transacao_.inicia_se_inativa();
    db::Comando consulta(transacao_,
                         "SELECT DATA, REGISTRO, SUM(QUANTIDADE) AS QUANTIDADE\n"
                         "FROM CONSULTA_DIA\n"
                         "WHERE DATA BETWEEN :INICIO AND :FIM\n"
                         "GROUP BY DATA, REGISTRO");
    define_periodo(consulta, inicio, fim);
    consulta.abre();
    while (consulta.proximo()) {
        // The distance from `inicio` is the position in the list: from 10/03, a row for 12/03 goes
        // to index 2. GROUP BY gives one row per day and REGISTRO value, so the count is assigned,
        // not added.
        const qint64 indice = inicio.daysTo(data_qt(consulta.data("DATA")));
        if (indice < 0 || indice >= qint64(dias.size())) continue;
        ConsultasDia& dia = dias[std::size_t(indice)];
        (consulta.inteiro("REGISTRO") == 0 ? dia.nada_consta : dia.com_registro) = consulta.inteiro("QUANTIDADE");
    }
    consulta.fecha();
    return dias;
}

std::vector<ConsultasLogin> ConsultasPainel::por_login(const QDate& inicio, const QDate& fim, int quantos) {
    std::vector<ConsultasLogin> logins;
    if (quantos <= 0 || !inicio.isValid() || !fim.isValid() || inicio > fim) return logins;
    transacao_.inicia_se_inativa();
    // A day and login can have several rows in CONSULTA_DIA, hence the SUM; HAVING drops logins
    // whose rows add up to nothing.
    db::Comando consulta(transacao_,
                         "SELECT LOGIN, SUM(QUANTIDADE) AS QUANTIDADE\n"
                         "FROM CONSULTA_DIA\n"
                         "WHERE DATA BETWEEN :INICIO AND :FIM\n"
                         "GROUP BY LOGIN\n"
                         "HAVING SUM(QUANTIDADE) > 0");
    define_periodo(consulta, inicio, fim);
    consulta.abre();
    while (consulta.proximo())
        logins.push_back({QString::fromStdString(consulta.texto("LOGIN")).trimmed(), consulta.inteiro("QUANTIDADE")});
    consulta.fecha();
    // Sorted in full before the cut, so a tie at the limit is settled by login: ANA 5, BIA 5 and
    // CAIO 9 with a limit of 2 leave CAIO and ANA.
    std::sort(logins.begin(), logins.end(), [](const ConsultasLogin& a, const ConsultasLogin& b) {
        return a.quantidade != b.quantidade ? a.quantidade > b.quantidade : a.login < b.login;
    });
    if (logins.size() > std::size_t(quantos)) logins.resize(std::size_t(quantos));
    return logins;
}

namespace {

TotaisPainel soma(const std::vector<ConsultasDia>& dias) {
    TotaisPainel t;
    for (const ConsultasDia& d : dias) {
        t.consultas += d.total();
        t.com_registro += d.com_registro;
    }
    return t;
}

}  // namespace

TotaisPainel ConsultasPainel::totais(const QDate& inicio, const QDate& fim) { return soma(por_dia(inicio, fim)); }

ResumoPainel ConsultasPainel::resumo(const QDate& inicio, const QDate& fim, int quantos_logins) {
    ResumoPainel r;
    r.inicio = inicio;
    r.fim = fim;
    r.dias = por_dia(inicio, fim);
    r.logins = por_login(inicio, fim, quantos_logins);
    // Summed from the days just read, which saves a query and keeps the totals equal to what the
    // daily bars show.
    r.totais = soma(r.dias);
    return r;
}

}  // namespace painel
