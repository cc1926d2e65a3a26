/*
 * Checks the consultation report in three steps: the SQL text produced by a set of parameters, the
 * names and labels derived from codes, and the finished document built from rows in a test
 * database. The SQL tests compare the statement by line position and need no database. The
 * database tests share the four consultations stored by SetUp, build a document through monta and
 * read it back as text with textos or as chart figures with barras. The last test lays out the
 * summary from rows held in memory, which lets it use large counts without storing that many
 * consultations.
 */
#include "relatorios/BorderoConsultas.h"

#include "relatorios/tests/apoio/BancoBordero.h"

#include <gtest/gtest.h>

#include <map>

using namespace relatorios;
using teste::ConsultaGravada;

namespace {

// Like the four builders after it, takes the parameters by value and returns the changed copy, so
// calls nest and the starting value stays untouched: login(tipo(periodo(nada, d1, d2), 2),
// "11001") leaves `nada` without filters for the next case.
ParametrosBordero periodo(ParametrosBordero p, QDate inicio, QDate fim) {
    p.por_periodo = true;
    p.inicio = inicio;
    p.fim = fim;
    return p;
}

// Sets the flag together with the text, because the text alone does not filter; one SQL case below
// fills p.login without the flag to prove it.
ParametrosBordero login(ParametrosBordero p, const QString& texto) {
    p.por_login = true;
    p.login = texto;
    return p;
}

ParametrosBordero tipo(ParametrosBordero p, int t) {
    p.tipo_consulta = t;
    return p;
}

ParametrosBordero resultado(ParametrosBordero p, ResultadoBordero r) {
    p.resultado = r;
    return p;
}

ParametrosBordero ordem(ParametrosBordero p, OrdemBordero o) {
    p.ordem = o;
    return p;
}

// Keys the bound values by name, so the checks do not depend on the order in which the filters add
// them. A missing name makes at() throw and fails the test.
std::map<std::string, db::Valor> parametros(const SqlRelatorio& sql) {
    return {sql.parametros.begin(), sql.parametros.end()};
}

const QDate d1(2027, 3, 1), d2(2027, 3, 31);
// The default order. The product leads here and in the other orders because the detailed report
// prints one group per product, and its rows must arrive together.
const std::string ordem_data = "ORDER BY CON.TIPO_CONSULTA, CON.DATA, CON.HORA";

// The expected lines at indexes 3 to 7 are, in turn, period, product, login, result and order. An
// unused filter leaves its line empty instead of removing it, so the others keep their index.
struct CasoHistorico {
    const char* nome;
    ParametrosBordero parametros;
    std::vector<std::string> linhas_3_a_7;
};

}  // namespace

TEST(SqlBordero, HistoricoLinhaALinhaComOConectorDosFiltros) {
    const ParametrosBordero nada;
    // The first filter in use takes WHERE and the later ones take AND, whichever they are: with
    // the login alone its line reads "WHERE CON.LOGIN", but after a period and a product it reads
    // "AND CON.LOGIN".
    const CasoHistorico casos[] = {
        {"sem filtro", nada, {"", "", "", "", ordem_data}},
        {"período, produto e login", login(tipo(periodo(nada, d1, d2), 2), "11001"),
         {"WHERE CON.DATA BETWEEN :DT_INICIAL AND :DT_FINAL", "AND CON.TIPO_CONSULTA = :TIPO_CONSULTA",
          "AND CON.LOGIN = :LOGIN", "", ordem_data}},
        {"só o login", login(nada, "11001"), {"", "", "WHERE CON.LOGIN = :LOGIN", "", ordem_data}},
        {"login em branco não filtra", login(nada, "   "), {"", "", "", "", ordem_data}},
        {"login digitado sem marcar não filtra", [&] { auto p = nada; p.login = "11001"; return p; }(),
         {"", "", "", "", ordem_data}},
        {"só nada consta", resultado(nada, ResultadoBordero::nada_consta),
         {"", "", "", "WHERE CON.RESULTADO = '0'", ordem_data}},
        {"produto e com registro, por CPF", ordem(resultado(tipo(nada, 5), ResultadoBordero::com_registro), OrdemBordero::cpf_cnpj),
         {"", "WHERE CON.TIPO_CONSULTA = :TIPO_CONSULTA", "", "AND CON.RESULTADO = '1'",
          "ORDER BY CON.TIPO_CONSULTA, CON.DOCUMENTO"}},
        {"período e nada consta, por cheque",
         ordem(resultado(periodo(nada, d1, d2), ResultadoBordero::nada_consta), OrdemBordero::dados_cheque),
         {"WHERE CON.DATA BETWEEN :DT_INICIAL AND :DT_FINAL", "", "", "AND CON.RESULTADO = '0'",
          "ORDER BY CON.TIPO_CONSULTA, CON.COMP, CON.BANCO, CON.AGENCIA, CON.CONTA_CORRENTE, CON.NUMERO, CON.VALOR"}},
    };
    for (const CasoHistorico& c : casos) {
        const SqlRelatorio sql = sql_historico(c.parametros);
        // Stops the test on a wrong size, since the indexes and iterators below would otherwise
        // run past the end.
        ASSERT_EQ(sql.linhas.size(), 10u) << c.nome;
        EXPECT_EQ(sql.linhas[0], "SELECT CON.*, USU.NOME ") << c.nome;
        EXPECT_EQ(sql.linhas[1], "FROM CONSULTA CON") << c.nome;
        EXPECT_EQ(sql.linhas[2], "LEFT OUTER JOIN USUARIO USU ON CON.COD_USUARIO = USU.COD_USUARIO") << c.nome;
        EXPECT_EQ(std::vector<std::string>(sql.linhas.begin() + 3, sql.linhas.begin() + 8), c.linhas_3_a_7) << c.nome;
        EXPECT_EQ(sql.linhas[8], "") << c.nome;
        EXPECT_EQ(sql.linhas[9], "") << c.nome;
    }
}

TEST(SqlBordero, ParametrosComOsValoresEscolhidos) {
    const auto p = parametros(sql_historico(login(tipo(periodo({}, d1, d2), 3), " 11001")));
    // The extra parentheses keep the commas inside the braces from being taken by the preprocessor
    // as separators between macro arguments.
    EXPECT_EQ(p.at("DT_INICIAL"), (db::Valor{db::Data{2027, 3, 1}}));
    EXPECT_EQ(p.at("DT_FINAL"), (db::Valor{db::Data{2027, 3, 31}}));
    // The product number is bound as text, not as an integer.
    EXPECT_EQ(p.at("TIPO_CONSULTA"), (db::Valor{std::string("3")}));
    // A login made of blanks counts as no filter, but one with any other character is bound
    // untrimmed.
    EXPECT_EQ(p.at("LOGIN"), (db::Valor{std::string(" 11001")}));   // as typed
    EXPECT_TRUE(parametros(sql_historico({})).empty());
}

TEST(SqlBordero, ResumoLinhaALinha) {
    const ParametrosBordero nada;
    // Result and order belong to the detailed layout only.
    const auto todos = resultado(ordem(login(tipo(periodo(nada, d1, d2), 4), "X"), OrdemBordero::cpf_cnpj),
                                 ResultadoBordero::com_registro);
    // The summary has its own fixed layout of eight lines: period, product and login at indexes 2
    // to 4 and GROUP BY at 5. The WHERE or AND rule is the same, but the columns carry no CON.
    // prefix.
    const struct {
        ParametrosBordero parametros;
        std::vector<std::string> linhas;
    } casos[] = {
        {nada, {"SELECT TIPO_CONSULTA, COUNT(*) QUANTIDADE, SUM(IIF(RESULTADO = '0', 1, 0)) NADA_CONSTA", "FROM CONSULTA", "", "", "", "GROUP BY TIPO_CONSULTA", "", ""}},
        {todos,
         {"SELECT TIPO_CONSULTA, COUNT(*) QUANTIDADE, SUM(IIF(RESULTADO = '0', 1, 0)) NADA_CONSTA", "FROM CONSULTA", "WHERE DATA BETWEEN :DT_INICIAL AND :DT_FINAL",
          "AND TIPO_CONSULTA = :TIPO_CONSULTA", "AND LOGIN = :LOGIN", "GROUP BY TIPO_CONSULTA", "", ""}},
        {login(nada, "X"),
         {"SELECT TIPO_CONSULTA, COUNT(*) QUANTIDADE, SUM(IIF(RESULTADO = '0', 1, 0)) NADA_CONSTA", "FROM CONSULTA", "", "", "WHERE LOGIN = :LOGIN",
          "GROUP BY TIPO_CONSULTA", "", ""}},
    };
    for (const auto& c : casos) EXPECT_EQ(sql_resumo_historico(c.parametros).linhas, c.linhas);
}

TEST(CamposBordero, CamposCalculadosERotulos) {
    EXPECT_EQ(nome_consulta_historico(1), "CCF BACEN");
    EXPECT_EQ(nome_consulta_historico(4), "PENDÊNCIA FINANCEIRA");
    EXPECT_EQ(nome_consulta_historico(8), "INFO AUTO");
    // Codes outside 1 to 8 give an empty name, not an error; 0 and 9 test both edges.
    EXPECT_EQ(nome_consulta_historico(9), "");
    EXPECT_EQ(nome_consulta_historico(0), "");
    EXPECT_EQ(nome_consulta_resumo(2), "Cheque + Confirmei");
    EXPECT_EQ(nome_consulta_resumo(6), "Jurídica Nacional");
    EXPECT_EQ(nome_consulta_resumo(9), "");
    EXPECT_EQ(resultado_consulta("0"), "NC");
    EXPECT_EQ(resultado_consulta("1"), "RG");
    // Only "0" reads as NC; an empty result falls on the RG side.
    EXPECT_EQ(resultado_consulta(""), "RG");
    EXPECT_EQ(numero_dv(2, "123456", "7"), "123456-7");
    EXPECT_EQ(numero_dv(3, "000123", "0"), "000123-0");
    // The number with its check digit is a cheque's, so product 5 gets an empty text even when
    // both parts are filled in.
    EXPECT_EQ(numero_dv(5, "123456", "7"), "");

    const RotulosBordero padrao = rotulos_bordero({});
    // The two spaces are expected: the name for no chosen product is " Todas", with a leading
    // blank, joined to a prefix that already ends in one.
    EXPECT_EQ(padrao.tipo_consulta, "Tipo de consulta:  Todas");
    EXPECT_EQ(padrao.resultado, "Resultado: Todas");
    EXPECT_EQ(padrao.login, "Login: Todos");
    EXPECT_EQ(padrao.periodo, "");
    const RotulosBordero escolhidos =
        rotulos_bordero(resultado(login(tipo(periodo({}, d1, QDate(2027, 12, 5)), 7), "11001"), ResultadoBordero::nada_consta));
    EXPECT_EQ(escolhidos.tipo_consulta, "Tipo de consulta: Tele Confirma");
    EXPECT_EQ(escolhidos.resultado, "Resultado: Nada consta");
    EXPECT_EQ(escolhidos.login, "Login: 11001");
    EXPECT_EQ(escolhidos.periodo, "01/03/2027 à 05/12/2027");
    EXPECT_EQ(rotulos_bordero(login({}, "  ")).login, "Login: Todos");
}

namespace {

// Gives each test a new database with one cheque consultation of product 2 and three of product 5.
// Among the latter the results are "0", "1", "0" and the logins 11001, 11002, 11002; the expected
// lists and counts below come from these rows.
class BorderoBanco : public ::testing::Test {
protected:
    teste::BancoBordero banco;
    // Fixed so that the date and time printed in the page footer can be compared exactly.
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 4, 2), QTime(16, 45, 12))};

    void SetUp() override {
        // The 12 and 8 are the top and bottom margins that the detailed test finds again in the
        // band positions.
        banco.define_param("LOJA EXEMPLO", 12, 8);
        // Date and time are not set here, so they keep the struct's defaults, printed below as
        // 10/03/2027 09:15:00.
        ConsultaGravada cheque;
        cheque.tipo = 2;
        cheque.documento = "52998224725";
        cheque.resultado = "1";
        cheque.comp = "018";
        cheque.banco = "341";
        cheque.agencia = "0001";
        cheque.conta = "0123456789";
        cheque.numero = "123456";
        cheque.dv = "7";
        // Held in cents: 123456 is printed as 1.234,56.
        cheque.valor_centavos = 123456;
        cheque.vencimento = db::Data{2027, 5, 1};
        banco.grava(cheque);
        const db::Hora hora{9, 15, 0, 0};
        banco.grava(teste::consulta_documento(5, {2027, 3, 10}, hora, "11144477735", "0", "11001"));
        banco.grava(teste::consulta_documento(5, {2027, 3, 12}, hora, "22233344405", "1", "11002"));
        banco.grava(teste::consulta_documento(5, {2027, 3, 31}, hora, "33344455560", "0", "11002"));
    }

    DocumentoPosto monta(const ParametrosBordero& p) { return BorderoConsultas(banco.transacao(), relogio).monta(p, Papel::A4); }

    // Bands without text are skipped, so the size of the list is not the number of bands; tests
    // that need that number read paginas directly.
    static QStringList textos(const DocumentoPosto& doc, TipoBanda tipo) {
        QStringList saida;
        for (const PaginaPosta& p : doc.paginas)
            for (const BandaPosta& b : p.bandas)
                if (b.tipo == tipo && !b.resumo().isEmpty()) saida << b.resumo();   // the chart has no text
        return saida;
    }

    // The summary's chart: its bars' labels and [product][Nada consta, Com registro].
    static std::pair<QStringList, std::vector<std::vector<int64_t>>> barras(const DocumentoPosto& doc) {
        // Returns the first chart found, going through pages, bands and elements in order.
        for (const PaginaPosta& p : doc.paginas)
            for (const BandaPosta& b : p.bandas)
                for (const ElementoPosto& e : b.elementos)
                    if (e.grafico) return {e.grafico->categorias, e.grafico->valores};
        // The fatal assertions return without a value and cannot be used in a function that
        // returns one, so the failure is recorded and an empty pair goes back to the caller.
        ADD_FAILURE() << "sem gráfico";
        return {};
    }
};

}  // namespace

TEST_F(BorderoBanco, DetalhadoAgrupadoPorProdutoComContagem) {
    const DocumentoPosto doc = monta({});
    ASSERT_EQ(doc.paginas.size(), 1u);
    // PARAM's margins and trade name.
    const BandaPosta& cabecalho = doc.paginas[0].bandas.front();
    EXPECT_DOUBLE_EQ(cabecalho.topo, 12);
    // The footer is placed from the bottom of the A4 page, 297 mm high: less the margin of 8 and 6
    // for the band itself, it starts at 283.
    EXPECT_DOUBLE_EQ(doc.paginas[0].bandas.back().topo, 297 - 8 - 6);
    // The empty third field is the period, which has no text when none is chosen.
    EXPECT_EQ(cabecalho.resumo(),
              "LOJA EXEMPLO | Borderô de Consultas |  | Tipo de consulta:  Todas | Resultado: Todas | Login: Todos");
    // Both groups keep the same eleven columns. Product 5 has no cheque data, so its last seven
    // titles are blank, as are the matching cells of its rows.
    EXPECT_EQ(textos(doc, TipoBanda::cabecalho_grupo),
              (QStringList{"CH + CONFIRMEI | Data | Hora | CPF/CNPJ | Resultado | Comp | Banco | Agência | C.Corrente | "
                           "N.Cheque | Valor | Vencimento",
                           "CARTORIAL | Data | Hora | CPF/CNPJ | Resultado |  |  |  |  |  |  | "}));
    EXPECT_EQ(textos(doc, TipoBanda::detalhe),
              (QStringList{"10/03/2027 | 09:15:00 | 52998224725 | RG | 018 | 341 | 0001 | 0123456789 | 123456-7 | 1.234,56 | 01/05/2027",
                           "10/03/2027 | 09:15:00 | 11144477735 | NC |  |  |  |  |  |  | ",
                           "12/03/2027 | 09:15:00 | 22233344405 | RG |  |  |  |  |  |  | ",
                           "31/03/2027 | 09:15:00 | 33344455560 | NC |  |  |  |  |  |  | "}));
    EXPECT_EQ(textos(doc, TipoBanda::rodape_grupo), (QStringList{"1 Consulta(s)", "3 Consulta(s)"}));
    EXPECT_EQ(textos(doc, TipoBanda::rodape_pagina), (QStringList{"SISTEMA GESTOR DE CRÉDITO | 02/04/2027 16:45:12 | Página 1"}));
}

TEST_F(BorderoBanco, FiltrosAplicadosNoBanco) {
    // Both ends of a period are included: one from 31/03 to 31/03 still finds that day's row. A
    // start after the end is not an error at this level; it finds nothing.
    const struct {
        const char* nome;
        ParametrosBordero parametros;
        QStringList documentos;
    } casos[] = {
        {"nada consta", resultado({}, ResultadoBordero::nada_consta), {"11144477735", "33344455560"}},
        {"com registro", resultado({}, ResultadoBordero::com_registro), {"52998224725", "22233344405"}},
        {"login", login({}, "11002"), {"22233344405", "33344455560"}},
        {"período de um dia", periodo({}, QDate(2027, 3, 31), QDate(2027, 3, 31)), {"33344455560"}},
        {"período com o início depois do fim", periodo({}, QDate(2027, 3, 31), QDate(2027, 3, 1)), {}},
        {"produto e período", tipo(periodo({}, QDate(2027, 3, 10), QDate(2027, 3, 12)), 5), {"11144477735", "22233344405"}},
        {"por CPF", ordem(tipo({}, 5), OrdemBordero::cpf_cnpj), {"11144477735", "22233344405", "33344455560"}},
    };
    for (const auto& c : casos) {
        QStringList documentos;
        const DocumentoPosto doc = monta(c.parametros);
        // The document is the third field of a row, index 2, after date and time.
        for (const QString& d : textos(doc, TipoBanda::detalhe)) documentos << d.section(QStringLiteral(" | "), 2, 2);
        EXPECT_EQ(documentos, c.documentos) << c.nome;
    }
}

// RESULTADO is CHAR(1): a row journaled with a blank one is printed as "RG" and left out of
// both result filters, which must not fail on it.
TEST_F(BorderoBanco, ResultadoEmBrancoNaoQuebraOsFiltrosDeResultado) {
    // Dated 20/03 so that it falls between the rows of 12/03 and 31/03 when no result filter is
    // set.
    banco.grava(teste::consulta_documento(5, {2027, 3, 20}, {9, 15, 0, 0}, "44455566671", " ", "11003"));
    const struct {
        ResultadoBordero resultado;
        QStringList documentos;
    } casos[] = {
        {ResultadoBordero::nada_consta, {"11144477735", "33344455560"}},
        {ResultadoBordero::com_registro, {"22233344405"}},
        {ResultadoBordero::todas, {"11144477735", "22233344405", "44455566671", "33344455560"}},
    };
    for (const auto& c : casos) {
        // Declared outside the macro because a variable declared in the statement given to
        // ASSERT_NO_THROW would not outlive it.
        DocumentoPosto doc;
        ASSERT_NO_THROW(doc = monta(tipo(resultado({}, c.resultado), 5))) << int(c.resultado);
        QStringList documentos;
        for (const QString& d : textos(doc, TipoBanda::detalhe)) documentos << d.section(QStringLiteral(" | "), 2, 2);
        EXPECT_EQ(documentos, c.documentos) << int(c.resultado);
    }
    const QStringList linhas = textos(monta(tipo({}, 5)), TipoBanda::detalhe);
    EXPECT_EQ(linhas.filter(QStringLiteral("44455566671")), (QStringList{"20/03/2027 | 09:15:00 | 44455566671 | RG |  |  |  |  |  |  | "}));
    ParametrosBordero resumo = tipo({}, 5);
    resumo.forma = FormaBordero::resumido;
    // Product 5 now has four rows: two with "0", one with "1" and the blank one, hence {2, 2}. The
    // query adds up just the "0" results, so the bars still cover every row counted.
    EXPECT_EQ(barras(monta(resumo)), (std::pair<QStringList, std::vector<std::vector<int64_t>>>{{"Cartorial"}, {{2, 2}}}))
        << "the summary's chart counts it under Com registro";
}

// With no rows there is no group header, detail or group footer, but one page still comes out. The
// summary also keeps its total line, showing 0.
TEST_F(BorderoBanco, VazioAindaImprimeCabecalhoERodape) {
    const DocumentoPosto doc = monta(periodo({}, QDate(2030, 1, 1), QDate(2030, 1, 2)));
    ASSERT_EQ(doc.paginas.size(), 1u);
    ASSERT_EQ(doc.paginas[0].bandas.size(), 2u);
    EXPECT_EQ(doc.paginas[0].bandas[0].tipo, TipoBanda::cabecalho_pagina);
    EXPECT_EQ(doc.paginas[0].bandas[1].tipo, TipoBanda::rodape_pagina);

    ParametrosBordero resumo = periodo({}, QDate(2030, 1, 1), QDate(2030, 1, 2));
    resumo.forma = FormaBordero::resumido;
    EXPECT_EQ(textos(monta(resumo), TipoBanda::sumario), (QStringList{"Total | 0"}));
}

TEST_F(BorderoBanco, ResumoContaPorProdutoETotaliza) {
    ParametrosBordero p;
    p.forma = FormaBordero::resumido;
    p.resultado = ResultadoBordero::nada_consta;   // not a filter of the summary
    DocumentoPosto doc = monta(p);
    EXPECT_EQ(textos(doc, TipoBanda::detalhe), (QStringList{"Cheque + Confirmei | 1", "Cartorial | 3"}));
    EXPECT_EQ(textos(doc, TipoBanda::sumario), (QStringList{"Total | 4"}));
    EXPECT_TRUE(doc.paginas[0].bandas[0].resumo().contains(QStringLiteral("Resultado: Todas | Login: Todos | Consulta | Quantidade")));
    // Each pair adds up to the quantity on its detail line: 0 + 1 for the cheque, 2 + 1 for
    // Cartorial.
    EXPECT_EQ(barras(doc), (std::pair<QStringList, std::vector<std::vector<int64_t>>>{
                               {"Cheque + Confirmei", "Cartorial"}, {{0, 1}, {2, 1}}}));

    // The cheque was not stored under 11002, so its product disappears from the lines and the
    // chart instead of showing zero. The two rows left have one result of each kind.
    doc = monta(login(p, "11002"));
    EXPECT_EQ(textos(doc, TipoBanda::detalhe), (QStringList{"Cartorial | 2"}));
    EXPECT_EQ(textos(doc, TipoBanda::sumario), (QStringList{"Total | 2"}));
    EXPECT_EQ(barras(doc), (std::pair<QStringList, std::vector<std::vector<int64_t>>>{{"Cartorial"}, {{1, 1}}}));
    EXPECT_TRUE(doc.paginas[0].bandas[0].resumo().contains(QStringLiteral("Login: 11002")));
}

TEST(ResumoBordero, QuantidadesComSeparadorDeMilhar) {
    // 1234 needs the thousands separator and 999 is the largest count that does not; their sum,
    // 2233, checks that the total is formatted as well.
    FonteVetor fonte({{{QStringLiteral("TIPO_CONSULTA"), int64_t{5}}, {QStringLiteral("QUANTIDADE"), int64_t{1234}}},
                      {{QStringLiteral("TIPO_CONSULTA"), int64_t{8}}, {QStringLiteral("QUANTIDADE"), int64_t{999}}}});
    const DocumentoPosto doc = monta_paginas(TFR_RESUMOHIST(QStringLiteral("X"), rotulos_bordero({})), Pagina{}, fonte, {});
    const auto& b = doc.paginas[0].bandas;
    // Guards the indexes below: 1 and 2 are the detail lines and 3 is the total, after the page
    // header at 0.
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[1].resumo(), "Cartorial | 1.234");
    EXPECT_EQ(b[2].resumo(), "Info Auto | 999");
    EXPECT_EQ(b[3].resumo(), "Total | 2.233");
}
