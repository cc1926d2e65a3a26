// "Borderô de Consultas": the consultation journal printed in detail (TFR_HISTORICO, grouped
// by product with a count per product) or as a summary (TFR_RESUMOHIST, one line per product,
// a total and a chart of each product's consultations by result). The parameter screen and headless callers fill ParametrosBordero and share
// everything else here: the query lines, the calculated fields, the header labels, the layouts.
#pragma once

#include "db/Banco.h"
#include "relatorios/Paginador.h"
#include "shell/comum/Relogio.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace exportacao { class SaidaPlanilha; }

namespace relatorios {

enum class FormaBordero { detalhado, resumido };
enum class OrdemBordero { data_consulta, cpf_cnpj, dados_cheque };
enum class ResultadoBordero { todas, nada_consta, com_registro };

// CONSULTA.LOGIN is VARCHAR(10): a longer login can match no row, and the database refuses it.
inline constexpr int tamanho_login = 10;

struct ParametrosBordero {
    int tipo_consulta = 0;          // index in produtos_bordero(): 0 every product, 1 to 8 one product code
    bool por_login = false;         // "&Usuário (Login)" ticked
    QString login;                  // as typed
    bool por_periodo = false;       // "&Período" ticked
    QDate inicio, fim;              // both days included
    FormaBordero forma = FormaBordero::detalhado;
    OrdemBordero ordem = OrdemBordero::data_consulta;            // detailed only
    ResultadoBordero resultado = ResultadoBordero::todas;        // detailed only
};

// A query as its numbered lines plus its named parameters.
struct SqlRelatorio {
    std::vector<std::string> linhas;
    std::vector<std::pair<std::string, db::Valor>> parametros;
    std::string texto() const;   // the lines joined with line breaks
};

// The product list of the parameter screen, index = product code (" Todas" at 0).
const QStringList& produtos_bordero();
// The result choices: "Todas", "Nada consta", "Com registro".
const QStringList& resultados_bordero();

SqlRelatorio sql_historico(const ParametrosBordero& parametros);         // ten lines
// Eight lines; besides the count per product, line 0 counts the "Nada consta" ones for the chart.
SqlRelatorio sql_resumo_historico(const ParametrosBordero& parametros);

// Calculated fields.
QString nome_consulta_historico(int64_t tipo_consulta);   // "CCF BACEN" ... "INFO AUTO"
QString nome_consulta_resumo(int64_t tipo_consulta);      // "CCF Bacen" ... "Info Auto"
QString resultado_consulta(const QString& resultado);     // "NC" for "0", else "RG"
QString numero_dv(int64_t tipo_consulta, const QString& numero, const QString& dv);

struct RotulosBordero {
    QString tipo_consulta;   // "Tipo de consulta: ..."
    QString resultado;       // "Resultado: ..."
    QString login;           // "Login: Todos" or "Login: X"
    QString periodo;         // "dd/MM/yyyy à dd/MM/yyyy" or empty
};
RotulosBordero rotulos_bordero(const ParametrosBordero& parametros);

// The summary's chart: consultations per product (NOME_CONSULTA), "Nada consta" (the query's
// NADA_CONSTA) stacked under "Com registro" (the calculated COM_REGISTRO, the rest).
inline constexpr uint32_t cor_nada_consta = 0x2E7D32;
inline constexpr uint32_t cor_com_registro = 0xC62828;
inline constexpr double altura_grafico_resumo = 80;   // mm
GraficoItem grafico_resultados();

Layout TFR_HISTORICO(const QString& nome_fantasia, const RotulosBordero& rotulos);
Layout TFR_RESUMOHIST(const QString& nome_fantasia, const RotulosBordero& rotulos);

class BorderoConsultas {
public:
    BorderoConsultas(db::Transacao& transacao, const quiral::Relogio& relogio)
        : transacao_(transacao), relogio_(relogio) {}

    // Reads PARAM (trade name, top and bottom margins), runs the chosen query and lays the
    // report out on `papel`. Database errors go on to the caller as db::ErroBanco.
    DocumentoPosto monta(const ParametrosBordero& parametros, Papel papel);
    // The same rows as a spreadsheet (relatorios/PlanilhaRelatorio.h): detailed, one row per
    // consultation with its product; summary, one row per product and its count.
    void exporta(const ParametrosBordero& parametros, exportacao::SaidaPlanilha& saida);

private:
    db::Transacao& transacao_;
    const quiral::Relogio& relogio_;
};

}  // namespace relatorios
