/*
 * Turns a ResumoPainel already read into chart data and caption texts, with no database access of
 * its own. Each chart pairs one category label with one row of values, in the order the summary
 * lists them.
 */
#include "painel/GraficosPainel.h"

#include "relatorios/BorderoConsultas.h"

#include <QLocale>

namespace painel {
namespace {

// Fixed to Brazilian Portuguese, so 1234 reads "1.234" whatever the system's locale.
QLocale local() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QString inteiro(int64_t n) { return local().toString(static_cast<qlonglong>(n)); }

constexpr uint32_t cor_consultas = 0x1565C0;

}  // namespace

relatorios::DadosGrafico grafico_por_dia(const ResumoPainel& resumo) {
    relatorios::DadosGrafico g;
    g.titulo = QStringLiteral("Consultas por dia");
    // The series order must match the values pushed for each day: "Nada consta" first, then "Com
    // registro". Swapping one alone would put counts under the wrong name and colour.
    g.series = {{relatorios::resultados_bordero()[1], relatorios::cor_nada_consta},
                {relatorios::resultados_bordero()[2], relatorios::cor_com_registro}};
    for (const ConsultasDia& d : resumo.dias) {
        g.categorias << d.dia.toString(QStringLiteral("dd/MM"));
        g.valores.push_back({d.nada_consta, d.com_registro});
    }
    return g;
}

relatorios::DadosGrafico grafico_por_login(const ResumoPainel& resumo) {
    relatorios::DadosGrafico g;
    g.titulo = QStringLiteral("Logins com mais consultas");
    g.series = {{QStringLiteral("Consultas"), cor_consultas}};
    for (const ConsultasLogin& l : resumo.logins) {
        // An empty login would leave its bar without a label.
        g.categorias << (l.login.isEmpty() ? QStringLiteral("(sem login)") : l.login);
        g.valores.push_back({l.quantidade});
    }
    return g;
}

QString texto_consultas(const TotaisPainel& totais) {
    return QStringLiteral("Consultas no período: ") + inteiro(totais.consultas);
}

QString texto_registro(const TotaisPainel& totais) {
    return QStringLiteral("Com registro: ") + local().toString(totais.percentual_registro(), 'f', 1) +
           QStringLiteral("% (") + inteiro(totais.com_registro) + u')';
}

}  // namespace painel
