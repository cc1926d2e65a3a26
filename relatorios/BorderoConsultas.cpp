/*
 * Turns the choices made for the consultation bordereau into a paged document or a spreadsheet,
 * listing single consultations or totals per product. The choices become SQL with bound
 * parameters, heading labels and a layout, and forma decides between the detailed and the summary
 * set. Query and layout have to change together, because the layout's fields name columns of the
 * query or values calculated from them. Printing lays the rows out in the bands; the export reuses
 * the SQL and the calculated fields without the bands.
 */
#include "relatorios/BorderoConsultas.h"

#include "db/tabelas/Param.h"
#include "shell/nucleo/Produtos.h"
#include "relatorios/FonteComando.h"
#include "relatorios/ItensRelatorio.h"
#include "relatorios/PlanilhaRelatorio.h"

namespace relatorios {

// Slots left empty become blank lines, which SQL ignores, so a filter not in use needs no removal.
std::string SqlRelatorio::texto() const {
    std::string sql;
    for (const std::string& linha : linhas) sql += linha + "\n";
    return sql;
}

// Built once, on the first call. Position 0 means all products, which puts the first product at 1;
// positions are used directly as TIPO_CONSULTA values, so the order of nucleo::Produtos() matters.
const QStringList& produtos_bordero() {
    static const QStringList lista = [] {
        QStringList l{QStringLiteral(" Todas")};
        for (const auto& p : nucleo::Produtos()) l << QString::fromStdString(nucleo::Nome_produto(p));
        return l;
    }();
    return lista;
}

// Indexed by the numeric value of ResultadoBordero, and positions 1 and 2 also name the chart's
// series, so a new order would mislabel both.
const QStringList& resultados_bordero() {
    static const QStringList lista{QStringLiteral("Todas"), QStringLiteral("Nada consta"),
                                   QStringLiteral("Com registro")};
    return lista;
}

namespace {

db::Data data_banco(const QDate& d) { return {d.year(), d.month(), d.day()}; }

bool login_escolhido(const ParametrosBordero& p) { return p.por_login && !p.login.trimmed().isEmpty(); }

// The filter lines both queries share; `prefixo` qualifies the columns ("CON." or none).
// Fills lines `primeira` (period), +1 (product) and +2 (login); returns the connector to go on with.
std::string condicoes(const ParametrosBordero& p, const std::string& prefixo, std::size_t primeira,
                      SqlRelatorio& sql) {
    // The first condition in use takes WHERE and those after it AND. Without a period, product 2
    // and a login fill their slots with "WHERE ..." and "AND ...", and the period slot stays
    // blank. If no filter applies, the caller gets WHERE back for its own condition.
    std::string conector = "WHERE ";
    if (p.por_periodo) {
        // BETWEEN takes in both end dates. Each parameter is added together with the line that
        // names it, so the list holds none that the SQL lacks.
        sql.linhas[primeira] = conector + prefixo + "DATA BETWEEN :DT_INICIAL AND :DT_FINAL";
        sql.parametros.emplace_back("DT_INICIAL", data_banco(p.inicio));
        sql.parametros.emplace_back("DT_FINAL", data_banco(p.fim));
        conector = "AND ";
    }
    if (p.tipo_consulta > 0) {
        sql.linhas[primeira + 1] = conector + prefixo + "TIPO_CONSULTA = :TIPO_CONSULTA";
        sql.parametros.emplace_back("TIPO_CONSULTA", std::to_string(p.tipo_consulta));
        conector = "AND ";
    }
    if (login_escolhido(p)) {
        sql.linhas[primeira + 2] = conector + prefixo + "LOGIN = :LOGIN";
        sql.parametros.emplace_back("LOGIN", p.login.toStdString());
        conector = "AND ";
    }
    return conector;
}

}  // namespace

SqlRelatorio sql_historico(const ParametrosBordero& p) {
    SqlRelatorio sql;
    // Fixed slots: 0 to 2 the select, 3 to 5 the shared filters, 6 the result and 7 the order.
    // condicoes writes by index, so the vector must have its full size first. The left join keeps
    // consultations without a matching user.
    sql.linhas = {"SELECT CON.*, USU.NOME ",
                  "FROM CONSULTA CON",
                  "LEFT OUTER JOIN USUARIO USU ON CON.COD_USUARIO = USU.COD_USUARIO",
                  "", "", "", "", "", "", ""};
    const std::string conector = condicoes(p, "CON.", 3, sql);
    if (p.resultado == ResultadoBordero::nada_consta) sql.linhas[6] = conector + "CON.RESULTADO = '0'";
    if (p.resultado == ResultadoBordero::com_registro) sql.linhas[6] = conector + "CON.RESULTADO = '1'";
    // The detailed layout groups by TIPO_CONSULTA, so each order starts with that column;
    // otherwise a product's rows would be scattered over several groups.
    switch (p.ordem) {
    case OrdemBordero::data_consulta:
        sql.linhas[7] = "ORDER BY CON.TIPO_CONSULTA, CON.DATA, CON.HORA";
        break;
    case OrdemBordero::cpf_cnpj:
        sql.linhas[7] = "ORDER BY CON.TIPO_CONSULTA, CON.DOCUMENTO";
        break;
    case OrdemBordero::dados_cheque:
        sql.linhas[7] = "ORDER BY CON.TIPO_CONSULTA, CON.COMP, CON.BANCO, CON.AGENCIA, CON.CONTA_CORRENTE, "
                        "CON.NUMERO, CON.VALOR";
        break;
    }
    return sql;
}

SqlRelatorio sql_resumo_historico(const ParametrosBordero& p) {
    SqlRelatorio sql;
    // One table and no alias, hence the empty prefix below; the filters take slots 2 to 4, ahead
    // of GROUP BY. A null RESULTADO fails the comparison, adds 0 to NADA_CONSTA and still counts
    // in QUANTIDADE.
    sql.linhas = {"SELECT TIPO_CONSULTA, COUNT(*) QUANTIDADE, SUM(IIF(RESULTADO = '0', 1, 0)) NADA_CONSTA",
                  "FROM CONSULTA", "", "", "",
                  "GROUP BY TIPO_CONSULTA", "", ""};
    // The returned connector is dropped: the summary uses neither resultado nor ordem.
    condicoes(p, "", 2, sql);
    return sql;
}

QString nome_consulta_historico(int64_t tipo) {
    static const QStringList nomes{
        QStringLiteral("CCF BACEN"), QStringLiteral("CH + CONFIRMEI"), QStringLiteral("CH + FINANCEIRA"),
        QStringLiteral("PENDÊNCIA FINANCEIRA"), QStringLiteral("CARTORIAL"), QStringLiteral("JURÍDICA NACIONAL"),
        QStringLiteral("TELE CONFIRMA"), QStringLiteral("INFO AUTO")};
    // The list starts at 0 and the types at 1, so type 3 gives "CH + FINANCEIRA"; a number outside
    // 1 to 8 gives an empty name.
    return tipo >= 1 && tipo <= 8 ? nomes[tipo - 1] : QString();
}

QString nome_consulta_resumo(int64_t tipo) {
    // No shift by one, unlike the detailed names: "Todas" holds position 0. The list must then
    // have at least nine entries.
    return tipo >= 1 && tipo <= 8 ? produtos_bordero()[tipo] : QString();
}

QString resultado_consulta(const QString& resultado) {
    // The trim lets a padded "0 " still count. Anything else, an empty result included, becomes
    // RG.
    return resultado.trimmed() == QLatin1String("0") ? QStringLiteral("NC") : QStringLiteral("RG");
}

QString numero_dv(int64_t tipo, const QString& numero, const QString& dv) {
    // Types 2 and 3 are the cheque products. Number 000451 with digit 7 gives "000451-7", exactly
    // 8 characters; a longer text loses its end.
    if (tipo != 2 && tipo != 3) return {};
    return (numero + u'-' + dv).left(8);   // the field holds 8 characters
}

RotulosBordero rotulos_bordero(const ParametrosBordero& p) {
    RotulosBordero r;
    // A number outside the list is labelled as all products instead of reading past its end.
    const int tipo = p.tipo_consulta >= 0 && p.tipo_consulta < produtos_bordero().size() ? p.tipo_consulta : 0;
    r.tipo_consulta = QStringLiteral("Tipo de consulta: ") + produtos_bordero()[tipo];
    r.resultado = QStringLiteral("Resultado: ") + resultados_bordero()[int(p.resultado)];
    r.login = login_escolhido(p) ? QStringLiteral("Login: ") + p.login : QStringLiteral("Login: Todos");
    if (p.por_periodo)
        r.periodo = p.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
                    p.fim.toString(QStringLiteral("dd/MM/yyyy"));
    return r;
}

namespace {

const QString titulo_bordero = QStringLiteral("Borderô de Consultas");

// Trade name, title, period, product and result at the left, login at the right.
std::vector<Item> cabecalho(const QString& nome_fantasia, const RotulosBordero& r, const QString& resultado,
                            double largura) {
    // Positions and widths are millimetres on a page 210 wide. The login starts 100 before the
    // right edge, at 95 on the detailed page, level with the product. The result comes in apart
    // from r because the summary prints a fixed one.
    return {item_texto(0, 0, 120, nome_fantasia),
            item_texto(0, 4, largura, titulo_bordero, Alinhamento::centro, true),
            item_texto(0, 8.5, largura, r.periodo, Alinhamento::centro),
            item_texto(0, 12.5, 120, r.tipo_consulta),
            item_texto(0, 16.5, 120, resultado),
            item_texto(largura - 100, 12.5, 100, r.login, Alinhamento::direita)};
}

bool cheque(const Linha& l) {
    const int64_t tipo = inteiro_valor(campo_linha(l, QStringLiteral("TIPO_CONSULTA")));
    return tipo == 2 || tipo == 3;
}

// A heading that only cheque products show.
Item titulo_cheque(double esquerda, double largura, const QString& t, Alinhamento alinhamento = Alinhamento::esquerda) {
    // Created as an empty text and turned into an expression, so the row decides what is printed.
    // The heading is copied into the lambda, which outlives this call.
    Item i = item_texto(esquerda, 6, largura, {}, alinhamento);
    i.tipo = TipoItem::expressao;
    i.expressao = [t](const Linha& l) { return cheque(l) ? t : QString(); };
    return i;
}

}  // namespace

Layout TFR_HISTORICO(const QString& nome_fantasia, const RotulosBordero& rotulos) {
    Layout l;
    l.nome = QStringLiteral("TFR_HISTORICO");
    l.titulo = titulo_bordero;
    l.margem_esquerda = 10;
    l.margem_direita = 5;
    const double largura = 210 - l.margem_esquerda - l.margem_direita;
    l.campo_grupo = QStringLiteral("TIPO_CONSULTA");
    // Computed from the row under names the bands use like columns. The export takes this same
    // list, so a change here also reaches the spreadsheet.
    l.calculados = {
        {QStringLiteral("NOME_CONSULTA"),
         [](const Linha& r) -> Valor {
             return nome_consulta_historico(inteiro_valor(campo_linha(r, QStringLiteral("TIPO_CONSULTA"))));
         }},
        {QStringLiteral("RESULTADO_CONSULTA"),
         [](const Linha& r) -> Valor { return resultado_consulta(texto_valor(campo_linha(r, QStringLiteral("RESULTADO")))); }},
        {QStringLiteral("NUMERO_DV"),
         [](const Linha& r) -> Valor {
             return numero_dv(inteiro_valor(campo_linha(r, QStringLiteral("TIPO_CONSULTA"))),
                              texto_valor(campo_linha(r, QStringLiteral("NUMERO"))),
                              texto_valor(campo_linha(r, QStringLiteral("DV"))));
         }},
    };

    l.bandas.push_back({TipoBanda::cabecalho_pagina, 21, cabecalho(nome_fantasia, rotulos, rotulos.resultado, largura)});

    Item nome = item_campo(1.9, 100, QStringLiteral("NOME_CONSULTA"));
    nome.topo = 1;
    nome.negrito = true;
    // Left edges match the detail band's columns, for example 21.7 for the hour and 155.0 for the
    // amount; move both together.
    std::vector<Item> grupo{nome,
                            item_texto(1.9, 6, 18.8, QStringLiteral("Data")),
                            item_texto(21.7, 6, 15.3, QStringLiteral("Hora")),
                            item_texto(38.6, 6, 34.7, QStringLiteral("CPF/CNPJ")),
                            item_texto(73.8, 6, 14.0, QStringLiteral("Resultado")),
                            titulo_cheque(89.2, 8.7, QStringLiteral("Comp")),
                            titulo_cheque(98.2, 8.7, QStringLiteral("Banco")),
                            titulo_cheque(107.2, 10.8, QStringLiteral("Agência")),
                            titulo_cheque(119.9, 16.4, QStringLiteral("C.Corrente")),
                            titulo_cheque(136.8, 17.5, QStringLiteral("N.Cheque")),
                            titulo_cheque(155.0, 16.4, QStringLiteral("Valor"), Alinhamento::direita),
                            titulo_cheque(173.3, 22.0, QStringLiteral("Vencimento")),
                            item_linha(0, 10.5, largura)};
    l.bandas.push_back({TipoBanda::cabecalho_grupo, 11.5, grupo});

    // The cheque columns have no condition here, as their headings do. NUMERO_DV is empty for
    // other products by its own rule; the rest take what the row holds.
    l.bandas.push_back({TipoBanda::detalhe, 4,
                        {item_campo(1.9, 18.8, QStringLiteral("DATA")),
                         item_campo(21.7, 15.3, QStringLiteral("HORA")),
                         item_campo(38.6, 34.7, QStringLiteral("DOCUMENTO")),
                         item_campo(77.5, 5.0, QStringLiteral("RESULTADO_CONSULTA"), Alinhamento::centro),
                         item_campo(89.2, 8.7, QStringLiteral("COMP")),
                         item_campo(98.2, 8.7, QStringLiteral("BANCO")),
                         item_campo(107.2, 10.8, QStringLiteral("AGENCIA")),
                         item_campo(119.9, 16.4, QStringLiteral("CONTA_CORRENTE")),
                         item_campo(136.8, 17.5, QStringLiteral("NUMERO_DV")),
                         item_campo(155.0, 16.4, QStringLiteral("VALOR"), Alinhamento::direita, QStringLiteral(",0.00")),
                         item_campo(173.3, 22.0, QStringLiteral("DT_VENCIMENTO"))}});

    Item contagem = item_texto(1.9, 1.5, 60, {});
    contagem.tipo = TipoItem::contagem;
    contagem.escopo = Escopo::grupo;
    contagem.mascara = QStringLiteral(",# Consulta(s)");
    l.bandas.push_back({TipoBanda::rodape_grupo, 6.5, {item_linha(0, 0.5, largura), contagem}});

    l.bandas.push_back(Rodape_padrao(largura));
    return l;
}

GraficoItem grafico_resultados() {
    // Legend texts come from the filter list. The values are one column of the query and one
    // calculated field that together make up QUANTIDADE: 10 consultations with 7 in NADA_CONSTA
    // leave 3 for COM_REGISTRO.
    return {QStringLiteral("Consultas por produto"),
            QStringLiteral("NOME_CONSULTA"),
            {{resultados_bordero()[1], QStringLiteral("NADA_CONSTA"), cor_nada_consta},
             {resultados_bordero()[2], QStringLiteral("COM_REGISTRO"), cor_com_registro}}};
}

Layout TFR_RESUMOHIST(const QString& nome_fantasia, const RotulosBordero& rotulos) {
    Layout l;
    l.nome = QStringLiteral("TFR_RESUMOHIST");
    l.titulo = titulo_bordero;
    l.margem_esquerda = 10;
    l.margem_direita = 10;
    const double largura = 210 - l.margem_esquerda - l.margem_direita;
    l.calculados = {{QStringLiteral("NOME_CONSULTA"),
                     [](const Linha& r) -> Valor {
                         return nome_consulta_resumo(inteiro_valor(campo_linha(r, QStringLiteral("TIPO_CONSULTA"))));
                     }},
                    // Whatever resultado_consulta does not call "NC" is "RG", a missing result included.
                    {QStringLiteral("COM_REGISTRO"), [](const Linha& r) -> Valor {
                         return inteiro_valor(campo_linha(r, QStringLiteral("QUANTIDADE"))) -
                                inteiro_valor(campo_linha(r, QStringLiteral("NADA_CONSTA")));
                     }}};

    // The result label is fixed because the summary query does not filter by result. The column
    // titles belong to the page header, as this layout has no group header to hold them.
    std::vector<Item> cab = cabecalho(nome_fantasia, rotulos, QStringLiteral("Resultado: Todas"), largura);
    cab.push_back(item_texto(1.9, 21, 35, QStringLiteral("Consulta")));
    cab.push_back(item_texto(39.2, 21, 20, QStringLiteral("Quantidade")));
    cab.push_back(item_linha(1.9, 25.5, 54.0));
    l.bandas.push_back({TipoBanda::cabecalho_pagina, 26.5, cab});

    l.bandas.push_back({TipoBanda::detalhe, 4,
                        {item_campo(1.9, 35, QStringLiteral("NOME_CONSULTA")),
                         item_campo(37.6, 16.4, QStringLiteral("QUANTIDADE"), Alinhamento::direita, QStringLiteral(",#"))}});

    Item total = item_campo(37.6, 16.4, QStringLiteral("QUANTIDADE"), Alinhamento::direita, QStringLiteral(",0"));
    // Adds the detail column over the whole report and keeps its right edge, 37.6 + 16.4 = 54.0,
    // so the total stands under the figures.
    total.tipo = TipoItem::soma;
    total.escopo = Escopo::relatorio;
    total.topo = 1.5;
    l.bandas.push_back({TipoBanda::sumario, 6.5, {item_linha(1.9, 0.5, 54.0), item_texto(1.9, 1.5, 30, QStringLiteral("Total")), total}});
    // The chart is a summary band of its own: when it does not fit under the table it moves to
    // the next page and the total stays with the lines it adds up.
    l.bandas.push_back({TipoBanda::sumario, altura_grafico_resumo,
                        {item_grafico(1.9, 4, largura - 1.9, altura_grafico_resumo - 5, grafico_resultados())}});

    l.bandas.push_back(Rodape_padrao(largura));
    return l;
}

DocumentoPosto BorderoConsultas::monta(const ParametrosBordero& parametros, Papel papel) {
    // Joins a transaction already running and starts one only if there is none; the margins and
    // the report rows are both read through it.
    transacao_.inicia_se_inativa();
    const db::Param param = db::Le_param(transacao_);
    const Pagina folha{papel, double(param.MARGEM_SUPERIOR.value_or(0)), double(param.MARGEM_INFERIOR.value_or(0))};
    const QString nome_fantasia = QString::fromStdString(param.NOME_FANTASIA);
    const RotulosBordero rotulos = rotulos_bordero(parametros);

    const bool detalhado = parametros.forma == FormaBordero::detalhado;
    const Layout layout = detalhado ? TFR_HISTORICO(nome_fantasia, rotulos) : TFR_RESUMOHIST(nome_fantasia, rotulos);
    const SqlRelatorio sql = detalhado ? sql_historico(parametros) : sql_resumo_historico(parametros);

    db::Comando consulta(transacao_, sql.texto());
    for (const auto& [nome, valor] : sql.parametros) consulta.define(nome, valor);
    consulta.abre();
    FonteComando fonte(consulta);
    // The pages are built while the query is open, since fonte takes the rows from it; fecha may
    // come only after that.
    DocumentoPosto documento = monta_paginas(layout, folha, fonte, relogio_.agora());
    consulta.fecha();
    return documento;
}

namespace {

// Each entry pairs a field, from the query or the calculated list, with its heading and cell type.
// The field names have to match the SQL chosen for the same forma.
std::vector<CampoPlanilha> campos_planilha(FormaBordero forma) {
    using exportacao::TipoColuna;
    if (forma == FormaBordero::resumido)
        return {{QStringLiteral("NOME_CONSULTA"), {QStringLiteral("Consulta"), TipoColuna::texto}},
                {QStringLiteral("QUANTIDADE"), {QStringLiteral("Quantidade"), TipoColuna::inteiro}}};
    return {{QStringLiteral("NOME_CONSULTA"), {QStringLiteral("Consulta"), TipoColuna::texto}},
            {QStringLiteral("DATA"), {QStringLiteral("Data"), TipoColuna::data}},
            {QStringLiteral("HORA"), {QStringLiteral("Hora"), TipoColuna::hora}},
            {QStringLiteral("DOCUMENTO"), {QStringLiteral("CPF/CNPJ"), TipoColuna::texto}},
            {QStringLiteral("RESULTADO_CONSULTA"), {QStringLiteral("Resultado"), TipoColuna::texto}},
            {QStringLiteral("COMP"), {QStringLiteral("Comp"), TipoColuna::texto}},
            {QStringLiteral("BANCO"), {QStringLiteral("Banco"), TipoColuna::texto}},
            {QStringLiteral("AGENCIA"), {QStringLiteral("Agência"), TipoColuna::texto}},
            {QStringLiteral("CONTA_CORRENTE"), {QStringLiteral("C.Corrente"), TipoColuna::texto}},
            {QStringLiteral("NUMERO_DV"), {QStringLiteral("N.Cheque"), TipoColuna::texto}},
            {QStringLiteral("VALOR"), {QStringLiteral("Valor"), TipoColuna::dinheiro}},
            {QStringLiteral("DT_VENCIMENTO"), {QStringLiteral("Vencimento"), TipoColuna::data}}};
}

}  // namespace

void BorderoConsultas::exporta(const ParametrosBordero& parametros, exportacao::SaidaPlanilha& saida) {
    const bool detalhado = parametros.forma == FormaBordero::detalhado;
    // Built for its calculated fields alone, so the name and labels can be empty. The filters
    // still apply, through the SQL.
    const Layout layout = detalhado ? TFR_HISTORICO({}, {}) : TFR_RESUMOHIST({}, {});
    Exporta_consulta(transacao_, detalhado ? sql_historico(parametros) : sql_resumo_historico(parametros),
                     titulo_bordero, campos_planilha(parametros.forma), layout.calculados, saida);
}

}  // namespace relatorios
