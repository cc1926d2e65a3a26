/*
 * Turns the history filter into SQL lines with named parameters, checks it before a search, and
 * formats the calculated columns and captions. One function writes the conditions of both the list
 * and the count, so the two agree on which rows match. Text and dates travel as parameters, while
 * the product code and the result are written into the statement itself. A caller builds the
 * command from texto() and then binds the values with define_em before opening it.
 */
#include "historico/PesquisaHistorico.h"

#include "db/Centavos.h"

#include "consulta/entrada/CamposEntrada.h"
#include "shell/nucleo/Produtos.h"

#include <QLocale>

namespace historico {
namespace {

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// The condition lines, each with its connector, and their parameters.
void condicoes(const FiltroHistorico& f, ComandoHistorico& c) {
    // The first condition switches the connector, so a filter with no conditions produces no WHERE
    // at all. A login and product 3 give "WHERE CON.LOGIN = :LOGIN" and "AND CON.TIPO_CONSULTA =
    // 3". The conditions use the alias CON, which each statement calling this must define.
    const char* conector = "WHERE ";
    const auto linha = [&](const std::string& condicao) {
        c.linhas.push_back(conector + condicao);
        conector = "AND ";
    };
    const QString cic = f.CIC.trimmed();
    if (!cic.isEmpty()) {
        linha("CON.DOCUMENTO = :DOCUMENTO");
        c.parametros.emplace_back("DOCUMENTO", cic.toStdString());
    }
    const QString login = f.LOGIN.trimmed();
    if (!login.isEmpty()) {
        linha("CON.LOGIN = :LOGIN");
        c.parametros.emplace_back("LOGIN", login.toStdString());
    }
    // Position 0 and anything else outside 1 to 8 add no condition, so rows of every product
    // match.
    if (f.consulta >= 1 && f.consulta <= 8) linha("CON.TIPO_CONSULTA = " + std::to_string(f.consulta));
    if (f.resultado == ResultadoFiltro::nada_consta) linha("CON.RESULTADO = '0'");
    if (f.resultado == ResultadoFiltro::com_registro) linha("CON.RESULTADO = '1'");
    if (f.periodo) {
        linha("CON.DATA BETWEEN :DTINICIO AND :DTFINAL");
        c.parametros.emplace_back("DTINICIO", data_banco(f.inicio));
        c.parametros.emplace_back("DTFINAL", data_banco(f.fim));
    }
}

}  // namespace

const QStringList& Itens_consulta() {
    static const QStringList itens = [] {
        QStringList l{QStringLiteral(" Todas")};
        for (const auto& p : nucleo::Produtos()) l << QString::fromStdString(nucleo::Nome_produto(p));
        return l;
    }();
    return itens;
}

const QStringList& Itens_ordem() {
    static const QStringList itens{QStringLiteral("Data da consulta"), QStringLiteral("CPF / CNPJ"),
                                   QStringLiteral("Dados do cheque")};
    return itens;
}

const QStringList& Itens_resultado() {
    static const QStringList itens{QStringLiteral("Todos"), QStringLiteral("Nada consta"),
                                   QStringLiteral("Com registro")};
    return itens;
}

std::optional<Recusa> Define_cic(FiltroHistorico& filtro, const QString& texto, const QString& produto) {
    const QString cic = consulta::Limpa_CIC(texto);
    if (auto r = consulta::Regra_CIC(cic, produto)) return Recusa{CampoFiltro::CIC, r->mensagem};
    filtro.CIC = cic;
    return std::nullopt;
}

std::optional<Recusa> Verifica_pesquisa(const FiltroHistorico& filtro, bool v_consulta) {
    if (!v_consulta) return Recusa{CampoFiltro::CIC, MSG_SEM_PERMISSAO};
    // Equal dates pass, giving a period of one day; the dates are not compared when the period is
    // off.
    if (filtro.periodo && filtro.fim < filtro.inicio) return Recusa{CampoFiltro::inicio, MSG_PERIODO};
    return std::nullopt;
}

std::string ComandoHistorico::texto() const {
    std::string sql;
    for (const auto& l : linhas) sql += l + "\n";
    return sql;
}

void ComandoHistorico::define_em(db::Comando& comando) const {
    for (const auto& [nome, valor] : parametros) comando.define(nome, valor);
}

ComandoHistorico Comando_lista(const FiltroHistorico& filtro) {
    ComandoHistorico c;
    // Exporta_historico replaces the first line with its own column list and may replace the last
    // with another order, so the SELECT must stay alone on the first line and the ORDER BY on the
    // last.
    c.linhas = {"SELECT CON.*, USU.NOME FROM CONSULTA CON",
                "LEFT OUTER JOIN USUARIO USU ON CON.COD_USUARIO = USU.COD_USUARIO"};
    condicoes(filtro, c);
    switch (filtro.ordem) {
        case OrdemHistorico::data_consulta: c.linhas.push_back("ORDER BY CON.DATA DESC, CON.HORA DESC"); break;
        case OrdemHistorico::cpf_cnpj: c.linhas.push_back("ORDER BY CON.DOCUMENTO"); break;
        case OrdemHistorico::dados_cheque:
            c.linhas.push_back("ORDER BY CON.COMP, CON.BANCO, CON.AGENCIA, CON.CONTA_CORRENTE, CON.NUMERO");
            break;
    }
    return c;
}

ComandoHistorico Comando_contagem(const FiltroHistorico& filtro) {
    ComandoHistorico c;
    c.linhas = {"SELECT COUNT(*) AS REGISTROS FROM CONSULTA CON"};
    condicoes(filtro, c);
    return c;
}

QString Nome_consulta(int64_t tipo) {
    // The code is used directly as the list position. The lower limit also keeps code 0 from
    // showing " Todas" as if it were a product.
    return tipo >= 1 && tipo <= 8 ? Itens_consulta()[tipo] : QString();
}

QString Resultado_consulta(const QString& resultado) {
    return resultado == QLatin1String("0") ? QStringLiteral("NC") : QStringLiteral("RG");
}

QString Numero_dv(const QString& numero, const QString& dv) { return numero + dv; }

QString Legenda_aba(int64_t registros) {
    // Zero or a negative count gives the bare caption, and one has its own singular text. Larger
    // counts get Brazilian digit grouping: 1234 ends in " [ 1.234 registros ]".
    if (registros <= 0) return LEGENDA_ABA;
    if (registros == 1) return LEGENDA_ABA + QStringLiteral(" [ 1 registro ]");
    return LEGENDA_ABA + QStringLiteral(" [ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qint64(registros)) +
           QStringLiteral(" registros ]");
}

QString Valor_formatado(int64_t centavos) {
    return QString::fromStdString(db::Formata_centavos(db::Centavos{centavos}));
}

}  // namespace historico
