/*
 * Checks the rules of the journal search without a database: the SQL text and parameters built
 * from a filter, the refusals given before a search, and the texts shown for columns, caption and
 * values. Comando_lista and Comando_contagem turn the same filter into lines and named parameters,
 * and each case in the table gives one set of conditions that both must contain. The expected
 * lines are compared as exact strings, so a change of spacing or wording in the query has to be
 * made here too. The remaining tests call plain functions, of which Define_cic changes the filter
 * it is given.
 */
#include "historico/PesquisaHistorico.h"

#include <gtest/gtest.h>

namespace {

using namespace historico;
using Linhas = std::vector<std::string>;

const std::string select1 = "SELECT CON.*, USU.NOME FROM CONSULTA CON";
const std::string select2 = "LEFT OUTER JOIN USUARIO USU ON CON.COD_USUARIO = USU.COD_USUARIO";
// The default order, expected whenever a filter doesn't set ordem.
const std::string por_data = "ORDER BY CON.DATA DESC, CON.HORA DESC";

struct CasoComando {
    const char* nome;
    FiltroHistorico filtro;
    Linhas condicoes;       // between the two query lines and the order line
    Linhas parametros;      // names, in order
};

// The dates are filled in even when periodo is off, so those cases also show that unused dates add
// no condition.
FiltroHistorico filtro(QString cic, QString login, int consulta = 0,
                       ResultadoFiltro resultado = ResultadoFiltro::todos, bool periodo = false) {
    FiltroHistorico f;
    f.CIC = std::move(cic);
    f.LOGIN = std::move(login);
    f.consulta = consulta;
    f.resultado = resultado;
    f.periodo = periodo;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    return f;
}

class LinhasDoComando : public testing::TestWithParam<CasoComando> {};

TEST_P(LinhasDoComando, CondicoesCadaUmaNaSuaLinhaComOConectorCerto) {
    const auto& caso = GetParam();
    const ComandoHistorico c = Comando_lista(caso.filtro);
    Linhas esperadas{select1, select2};
    esperadas.insert(esperadas.end(), caso.condicoes.begin(), caso.condicoes.end());
    esperadas.push_back(por_data);
    EXPECT_EQ(c.linhas, esperadas);

    Linhas nomes;
    // Only the names are compared with the case; the values have their own test below.
    for (const auto& p : c.parametros) nomes.push_back(p.first);
    EXPECT_EQ(nomes, caso.parametros);

    // The count has the same conditions and parameters over the journal alone.
    const ComandoHistorico n = Comando_contagem(caso.filtro);
    Linhas contagem{"SELECT COUNT(*) AS REGISTROS FROM CONSULTA CON"};
    contagem.insert(contagem.end(), caso.condicoes.begin(), caso.condicoes.end());
    EXPECT_EQ(n.linhas, contagem);
    EXPECT_EQ(n.parametros, c.parametros);
}

// The first condition present takes WHERE and the later ones AND, in the fixed order document,
// login, product, result, period. Product and result are written into the text and add no
// parameter: so_produto expects TIPO_CONSULTA = 6 and an empty list of names. Product 0 and texts
// made only of blanks add nothing.
INSTANTIATE_TEST_SUITE_P(
    Filtros, LinhasDoComando,
    testing::Values(
        CasoComando{"nenhum", filtro("", ""), {}, {}},
        CasoComando{"brancos_nao_contam", filtro("   ", "  "), {}, {}},
        CasoComando{"so_login", filtro("", "11001"), {"WHERE CON.LOGIN = :LOGIN"}, {"LOGIN"}},
        CasoComando{"documento_e_login", filtro("52998224725", "11001"),
                    {"WHERE CON.DOCUMENTO = :DOCUMENTO", "AND CON.LOGIN = :LOGIN"}, {"DOCUMENTO", "LOGIN"}},
        CasoComando{"so_produto", filtro("", "", 6), {"WHERE CON.TIPO_CONSULTA = 6"}, {}},
        CasoComando{"so_nada_consta", filtro("", "", 0, ResultadoFiltro::nada_consta), {"WHERE CON.RESULTADO = '0'"}, {}},
        CasoComando{"produto_e_com_registro", filtro("", "", 8, ResultadoFiltro::com_registro),
                    {"WHERE CON.TIPO_CONSULTA = 8", "AND CON.RESULTADO = '1'"}, {}},
        CasoComando{"so_periodo", filtro("", "", 0, ResultadoFiltro::todos, true),
                    {"WHERE CON.DATA BETWEEN :DTINICIO AND :DTFINAL"}, {"DTINICIO", "DTFINAL"}},
        CasoComando{"todos", filtro("11444777000161", "X", 2, ResultadoFiltro::nada_consta, true),
                    {"WHERE CON.DOCUMENTO = :DOCUMENTO", "AND CON.LOGIN = :LOGIN", "AND CON.TIPO_CONSULTA = 2",
                     "AND CON.RESULTADO = '0'", "AND CON.DATA BETWEEN :DTINICIO AND :DTFINAL"},
                    {"DOCUMENTO", "LOGIN", "DTINICIO", "DTFINAL"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(ComandoHistorico, ValoresAparadosDatasDoPeriodoELinhaDeOrdem) {
    // The blanks around document and login must be gone from the bound values, as a leading blank
    // would make the equality miss the stored text.
    FiltroHistorico f = filtro(" 52998224725 ", " 11001 ", 0, ResultadoFiltro::todos, true);
    const auto c = Comando_lista(f);
    EXPECT_EQ(c.parametros.at(0).second, db::Valor{std::string("52998224725")});
    EXPECT_EQ(c.parametros.at(1).second, db::Valor{std::string("11001")});
    EXPECT_EQ(c.parametros.at(2).second, (db::Valor{db::Data{2024, 3, 1}}));
    EXPECT_EQ(c.parametros.at(3).second, (db::Valor{db::Data{2024, 3, 31}}));

    // The order changes only the last line of the command, so that is the one compared.
    f.ordem = OrdemHistorico::cpf_cnpj;
    EXPECT_EQ(Comando_lista(f).linhas.back(), "ORDER BY CON.DOCUMENTO");
    f.ordem = OrdemHistorico::dados_cheque;
    EXPECT_EQ(Comando_lista(f).linhas.back(),
              "ORDER BY CON.COMP, CON.BANCO, CON.AGENCIA, CON.CONTA_CORRENTE, CON.NUMERO");
    // texto ends every line with a newline, the last one included.
    EXPECT_EQ(Comando_lista(filtro("", "")).texto(), select1 + "\n" + select2 + "\n" + por_data + "\n");
}

TEST(VerificaPesquisa, PermissaoAntesDoPeriodoEDatasIguaisPassam) {
    FiltroHistorico f = filtro("", "", 0, ResultadoFiltro::todos, true);
    f.inicio = QDate(2024, 3, 2);
    f.fim = QDate(2024, 3, 1);
    // The dates are reversed as well, but the missing permission is reported first and points at
    // CIC.
    EXPECT_EQ(Verifica_pesquisa(f, false), (Recusa{CampoFiltro::CIC, MSG_SEM_PERMISSAO}));
    EXPECT_EQ(Verifica_pesquisa(f, true), (Recusa{CampoFiltro::inicio, MSG_PERIODO}));
    f.periodo = false;   // dates of an unticked period are not looked at
    EXPECT_EQ(Verifica_pesquisa(f, true), std::nullopt);
    f.periodo = true;
    // Equal dates make a valid period of one day, since BETWEEN includes both ends.
    f.fim = f.inicio;
    EXPECT_EQ(Verifica_pesquisa(f, true), std::nullopt);
}

// The calls share f, so their order matters: each one starts from the CIC that the previous one
// left.
TEST(DefineCic, RegraDoDocumentoComOProdutoCorrente) {
    FiltroHistorico f;
    // The punctuation is removed before the document is stored.
    EXPECT_EQ(Define_cic(f, "529.982.247-25", "5"), std::nullopt);
    EXPECT_EQ(f.CIC, "52998224725");
    // Product 6 takes a CNPJ only: the CPF is refused and the old value stays.
    EXPECT_EQ(Define_cic(f, "39053344705", "6"), (Recusa{CampoFiltro::CIC, QStringLiteral("Documento inválido.")}));
    EXPECT_EQ(f.CIC, "52998224725");
    EXPECT_EQ(Define_cic(f, "11444777000161", "6"), std::nullopt);
    // The accepted CPF with its last check digit changed from 5 to 4.
    EXPECT_EQ(Define_cic(f, "52998224724", "1").has_value(), true);
    // An empty text is accepted even for the product that takes a CNPJ only, and it clears the
    // document.
    EXPECT_EQ(Define_cic(f, "", "6"), std::nullopt);
    EXPECT_EQ(f.CIC, "");
}

TEST(ColunasCalculadas, NomeDoProdutoResultadoENumeroComDigito) {
    const QStringList nomes{"", "CCF Bacen", "Cheque + Confirmei", "Cheque + Financeira", "Pendência Financeira",
                            "Cartorial", "Jurídica Nacional", "Tele Confirma", "Info Auto", ""};
    // 0 and 9 lie just outside the known types 1 to 8 and give an empty name.
    for (int tipo = 0; tipo <= 9; ++tipo) EXPECT_EQ(Nome_consulta(tipo), nomes[tipo]) << tipo;
    EXPECT_EQ(Itens_consulta().first(), " Todas");
    // The names after the first item follow the type numbers, so item n is type n, and position 0
    // is the value that adds no product condition.
    EXPECT_EQ(Itens_consulta().mid(1), nomes.mid(1, 8));

    EXPECT_EQ(Resultado_consulta("0"), "NC");
    // Whatever isn't 0 reads RG, blank, empty and unknown codes included.
    for (const char* r : {"1", " ", "", "9"}) EXPECT_EQ(Resultado_consulta(r), "RG") << r;
    // Number and digit are joined with no separator.
    EXPECT_EQ(Numero_dv("123456", "7"), "1234567");
    EXPECT_EQ(Numero_dv("", ""), "");
}

// A count of 0 leaves the brackets out. The ampersand marks the shortcut letter for Qt.
TEST(LegendaAba, SingularPluralESeparadorDeMilhar) {
    const std::vector<std::pair<int64_t, QString>> casos{
        {0, "&Histórico de Consultas"},
        {1, "&Histórico de Consultas [ 1 registro ]"},
        {2, "&Histórico de Consultas [ 2 registros ]"},
        {999, "&Histórico de Consultas [ 999 registros ]"},
        {1234, "&Histórico de Consultas [ 1.234 registros ]"},
        {1000000, "&Histórico de Consultas [ 1.000.000 registros ]"},
    };
    for (const auto& [n, legenda] : casos) EXPECT_EQ(Legenda_aba(n), legenda) << n;
}

// Amounts are in cents, so 5 needs zeros on the left to give 0,05. INT64_MIN is the extreme case:
// its positive counterpart doesn't fit in int64_t, so a plain change of sign would overflow.
TEST(ValorFormatado, DuasCasasESeparadoresBrasileiros) {
    const std::vector<std::pair<int64_t, QString>> casos{
        {0, "0,00"}, {5, "0,05"}, {123456, "1.234,56"}, {-123456, "-1.234,56"},
        {100000000000, "1.000.000.000,00"}, {INT64_MIN, "-92.233.720.368.547.758,08"}};
    for (const auto& [c, texto] : casos) EXPECT_EQ(Valor_formatado(c), texto) << c;
}

}  // namespace
