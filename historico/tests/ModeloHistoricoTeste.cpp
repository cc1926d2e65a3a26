/*
 * Runs the list model against a test database and checks which journal rows a filter gives, in
 * what order, with what text and colour, and how many are read at a time. insere writes and
 * commits rows through the fixture's transaction, abre then runs the search on that same
 * transaction, and the tests read the model through its index and data calls, as a view would. A
 * test inserts its rows before abre, which loads the first page; horas then reduces the loaded
 * rows to their times, which identify them.
 */
#include "historico/ModeloHistorico.h"

#include "consulta/tests/apoio/BancoConsulta.h"
#include "launcher/IndicesConsulta.h"

#include <QColor>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace historico;
using Horas = std::vector<std::string>;

// One journal row; HORA tells the rows apart in the expectations.
struct Registro {
    QDate data;
    // A borrowed pointer: the text must live until insere returns.
    const char* hora;
    const char* documento;
    const char* resultado;   // nullptr: null
    // Types 2 and 3 are the cheque products, for which insere fills in the bank fields.
    int tipo;
    const char* login;
    // User 1 exists in the test database with the name ADMIN; a code without a user leaves NOME
    // empty.
    int cod_usuario = 1;
    // In cents; when left empty, VALOR is stored as null.
    std::optional<int64_t> valor = {};
};

class ModeloHistoricoTeste : public testing::Test {
protected:
    ModeloHistoricoTeste() { migracao::cria_indices_consulta(banco.transacao()); }

    // Writes the rows in the order given and commits them, keeping open the transaction that
    // modelo also uses.
    void insere(const std::vector<Registro>& registros) {
        db::Comando ins(banco.transacao(),
                        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, RESULTADO_HTML,\n"
                        "TIPO_CONSULTA, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DV, VALOR, COD_USUARIO, LOGIN)\n"
                        "SELECT COD_CONSULTA, :DATA, :HORA, :DOCUMENTO, :RESULTADO, :HTML, :TIPO, :BANCO, :AGENCIA,\n"
                        ":CONTA, :NUMERO, :DV, :VALOR, :COD_USUARIO, :LOGIN FROM V_COD_CONSULTA");
        for (const auto& r : registros) {
            ins.define("DATA", db::Data{r.data.year(), r.data.month(), r.data.day()});
            ins.define("HORA", std::string(r.hora));
            ins.define("DOCUMENTO", std::string(r.documento));
            if (r.resultado) ins.define("RESULTADO", std::string(r.resultado));
            else ins.define_nulo("RESULTADO");
            // The page path carries the row's time, so the result of pagina can be traced to the
            // right row.
            ins.define("HTML", std::string("/q/Consulta/nc_") + r.hora + ".htm");
            ins.define("TIPO", int32_t{r.tipo});
            const bool cheque = r.tipo == 2 || r.tipo == 3;
            // The other products get empty strings in the bank fields, not nulls.
            ins.define("BANCO", std::string(cheque ? "341" : ""));
            ins.define("AGENCIA", std::string(cheque ? "0001" : ""));
            ins.define("CONTA", std::string(cheque ? "01234567" : ""));
            ins.define("NUMERO", std::string(cheque ? "000123" : ""));
            ins.define("DV", std::string(cheque ? "5" : ""));
            if (r.valor) ins.define("VALOR", db::Centavos{*r.valor});
            else ins.define_nulo("VALOR");
            ins.define("COD_USUARIO", int32_t{r.cod_usuario});
            ins.define("LOGIN", std::string(r.login));
            ins.executa();
        }
        banco.transacao().commit_retaining();
    }

    // Reads a cell as text by its field name; an invalid value becomes an empty string.
    QString celula(int linha, const char* campo, int papel = Qt::DisplayRole) const {
        return modelo.data(modelo.index(linha, coluna(campo)), papel).toString();
    }
    // Matches field names, not headings. An unknown one records a failure and gives -1, which is
    // no column.
    static int coluna(const char* campo) {
        const auto& c = Colunas_historico();
        for (size_t i = 0; i < c.size(); ++i)
            if (std::string(c[i].campo) == campo) return int(i);
        ADD_FAILURE() << campo;
        return -1;
    }
    // Covers only the rows fetched so far, so a list longer than one page needs fetchMore first.
    Horas horas() const {
        Horas h;
        for (int i = 0; i < modelo.rowCount(); ++i) h.push_back(celula(i, "HORA").toStdString());
        return h;
    }

    consulta::teste::BancoConsulta banco;
    // Declared after banco because it is built from its transaction; it is therefore also
    // destroyed before it.
    ModeloHistorico modelo{banco.transacao()};
};

// These stand above diario, which copies them when it is initialised. Its rows are not in time
// order, so the order expected of the list has to come from the query.
const QDate d1(2024, 3, 1), d2(2024, 3, 2), d3(2024, 3, 3);

// A small journal that every filter case searches.
const std::vector<Registro> diario{
    {d2, "10:00:00", "52998224725", "0", 5, "11001"},
    {d1, "09:00:00", "52998224725", "1", 1, "11002"},
    {d3, "08:00:00", "11444777000161", "1", 6, "11001"},
    {d2, "11:00:00", "11444777000161", "0", 5, "11002"},
    {d2, "09:30:00", "52998224725", "1", 2, "11001", 1, 123456},
    {d1, "17:00:00", "39053344705", nullptr, 7, "11003"},
};

struct CasoPesquisa {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nome;
    FiltroHistorico filtro;
    Horas esperadas;   // in list order
};

// Starts from the default filter and lets the caller change it, so a case names only the fields
// that matter to it.
FiltroHistorico com(std::function<void(FiltroHistorico&)> ajusta) {
    FiltroHistorico f;
    ajusta(f);
    return f;
}

class PesquisaNoDiario : public ModeloHistoricoTeste, public testing::WithParamInterface<CasoPesquisa> {};

TEST_P(PesquisaNoDiario, ListaEContagemDosRegistrosDoFiltro) {
    insere(diario);
    const auto& caso = GetParam();
    modelo.abre(caso.filtro);
    EXPECT_EQ(horas(), caso.esperadas);
    // Six rows at most fit in the first page of 200, so the list is complete right after abre.
    EXPECT_FALSE(modelo.canFetchMore());
    // conta works from the filter, not from the loaded rows, and must agree with the list.
    EXPECT_EQ(modelo.conta(caso.filtro), int64_t(caso.esperadas.size()));
}

// Without a filter the order is by date and then time, both descending: 3 March, then 11:00, 10:00
// and 09:30 of 2 March, then 17:00 and 09:00 of 1 March. The 17:00 row has a null RESULTADO, so it
// is missing from both nada_consta and com_registro.
INSTANTIATE_TEST_SUITE_P(
    Filtros, PesquisaNoDiario,
    testing::Values(
        CasoPesquisa{"sem_filtro_do_mais_novo_ao_mais_velho", {},
                     {"08:00:00", "11:00:00", "10:00:00", "09:30:00", "17:00:00", "09:00:00"}},
        CasoPesquisa{"so_login", com([](auto& f) { f.LOGIN = "11002"; }), {"11:00:00", "09:00:00"}},
        CasoPesquisa{"documento_e_login", com([](auto& f) { f.CIC = "52998224725"; f.LOGIN = "11001"; }),
                     {"10:00:00", "09:30:00"}},
        CasoPesquisa{"datas_iguais_dao_o_dia",
                     com([](auto& f) { f.periodo = true; f.inicio = f.fim = QDate(2024, 3, 2); }),
                     {"11:00:00", "10:00:00", "09:30:00"}},
        CasoPesquisa{"nada_consta", com([](auto& f) { f.resultado = ResultadoFiltro::nada_consta; }),
                     {"11:00:00", "10:00:00"}},
        CasoPesquisa{"com_registro", com([](auto& f) { f.resultado = ResultadoFiltro::com_registro; }),
                     {"08:00:00", "09:30:00", "09:00:00"}},
        CasoPesquisa{"produto", com([](auto& f) { f.consulta = 5; }), {"11:00:00", "10:00:00"}},
        CasoPesquisa{"nada", com([](auto& f) { f.CIC = "11444777000161"; f.LOGIN = "11003"; }), {}},
        CasoPesquisa{"por_documento", com([](auto& f) { f.consulta = 5; f.ordem = OrdemHistorico::cpf_cnpj; }),
                     {"11:00:00", "10:00:00"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(ModeloHistoricoTeste, ColunasCalculadasFormatosECor) {
    insere(diario);
    modelo.abre({});
    // Newest first, the rows are 08:00, 11:00, 10:00, 09:30, 17:00 and 09:00, hence the indexes 3,
    // 1 and 4 below.
    ASSERT_EQ(modelo.rowCount(), 6);

    // 09:30, a cheque on record: red, its product, number and digit, value with pt_BR separators.
    EXPECT_EQ(celula(3, "HORA"), "09:30:00");
    EXPECT_EQ(celula(3, "CONSULTA"), "Cheque + Confirmei");
    EXPECT_EQ(celula(3, "RESULTADO_CONSULTA"), "RG");
    EXPECT_EQ(modelo.data(modelo.index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(celula(3, "DATA"), "02/03/2024");
    // NUMERO 000123 followed by DV 5.
    EXPECT_EQ(celula(3, "NUMERO_DV"), "0001235");
    EXPECT_EQ(celula(3, "VALOR"), "1.234,56");
    EXPECT_EQ(celula(3, "BANCO"), "341");
    EXPECT_EQ(celula(3, "NOME"), "ADMIN");
    EXPECT_EQ(celula(3, "LOGIN"), "11001");
    EXPECT_EQ(modelo.pagina(3), "/q/Consulta/nc_09:30:00.htm");

    // 11:00, nothing on record: NC in the normal colour, no value.
    EXPECT_EQ(celula(1, "RESULTADO_CONSULTA"), "NC");
    // An invalid value for this role leaves the choice of colour to the view.
    EXPECT_FALSE(modelo.data(modelo.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(celula(1, "VALOR"), "");
    EXPECT_EQ(celula(1, "CONSULTA"), "Cartorial");

    // 17:00, no result at all: RG, drawn in the normal colour.
    EXPECT_EQ(celula(4, "HORA"), "17:00:00");
    EXPECT_EQ(celula(4, "RESULTADO_CONSULTA"), "RG");
    // Text and colour follow different rules: a null result reads RG as well, but red needs a
    // stored 1.
    EXPECT_FALSE(modelo.data(modelo.index(4, 0), Qt::ForegroundRole).isValid());
}

TEST_F(ModeloHistoricoTeste, ResultadoVazioEUsuarioApagado) {
    // Code 99 has no user. The null result equals neither 0 nor 1 in SQL, so both result filters
    // below must give no rows.
    insere({{d1, "10:00:00", "52998224725", nullptr, 5, "11001", 99}});
    modelo.abre({});
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(celula(0, "RESULTADO_CONSULTA"), "RG");
    EXPECT_FALSE(modelo.data(modelo.index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_EQ(celula(0, "NOME"), "");   // the outer join keeps the row of a user that is gone

    FiltroHistorico com_registro;
    com_registro.resultado = ResultadoFiltro::com_registro;
    // Opening again replaces the previous result, with no fecha in between.
    modelo.abre(com_registro);
    EXPECT_EQ(modelo.rowCount(), 0);
    com_registro.resultado = ResultadoFiltro::nada_consta;
    modelo.abre(com_registro);
    EXPECT_EQ(modelo.rowCount(), 0);
}

// RESULTADO is CHAR(1): a row journaled with a blank one (or none) is neither "Nada consta" nor
// "Com registro", shows "RG", and no filter fails on it.
TEST_F(ModeloHistoricoTeste, ResultadoEmBrancoNaoQuebraOsFiltrosDeResultado) {
    insere({{d1, "08:00:00", "52998224725", "0", 5, "11001"},
            {d1, "09:00:00", "52998224725", "1", 5, "11001"},
            {d1, "10:00:00", "52998224725", " ", 5, "11001"},
            {d1, "11:00:00", "52998224725", nullptr, 5, "11001"}});
    const struct {
        ResultadoFiltro resultado;
        Horas esperadas;
    } casos[] = {
        {ResultadoFiltro::todos, {"11:00:00", "10:00:00", "09:00:00", "08:00:00"}},
        {ResultadoFiltro::nada_consta, {"08:00:00"}},
        {ResultadoFiltro::com_registro, {"09:00:00"}},
    };
    for (const auto& caso : casos) {
        FiltroHistorico f;
        f.resultado = caso.resultado;
        ASSERT_NO_THROW(modelo.abre(f)) << int(caso.resultado);
        EXPECT_EQ(horas(), caso.esperadas) << int(caso.resultado);
        EXPECT_EQ(modelo.conta(f), int64_t(caso.esperadas.size())) << int(caso.resultado);
    }
    // Without a filter, row 1 is the 10:00 one, whose result is blank.
    modelo.abre({});
    EXPECT_EQ(celula(1, "RESULTADO_CONSULTA"), "RG");
    EXPECT_FALSE(modelo.data(modelo.index(1, 0), Qt::ForegroundRole).isValid());
}

// The headings are available before abre: nothing is inserted or opened here.
TEST_F(ModeloHistoricoTeste, TitulosNaOrdemDaLista) {
    QStringList titulos;
    for (int c = 0; c < modelo.columnCount(); ++c) titulos << modelo.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Tipo Consulta", "Resul.", "Data", "Hora", "CPF / CNPJ", "Banco", "Agência",
                                    "C.Corrente", "N.Cheque", "Valor", "DDD", "Telefone", "Placa", "UF", "Usuário",
                                    "Login"}));
}

TEST_F(ModeloHistoricoTeste, LePorPaginasAMedidaQueAListaPede) {
    // 450 rows, one second apart, newest last: the list shows them in reverse.
    std::vector<std::string> horas_texto;
    std::vector<Registro> muitos;
    // All the texts are built before any row takes a c_str() from them, since growing the vector
    // later could leave those pointers dangling.
    for (int i = 0; i < 450; ++i) horas_texto.push_back(QTime(8, 0).addSecs(i).toString("HH:mm:ss").toStdString());
    // The fields follow from i: result 1 when i is a multiple of 3, types 1 to 8 in turn, and a
    // value of i * 100 + 1 cents.
    for (int i = 0; i < 450; ++i)
        muitos.push_back({d1, horas_texto[size_t(i)].c_str(), "52998224725", i % 3 ? "0" : "1", 1 + i % 8, "11001", 1,
                          int64_t(i) * 100 + 1});
    insere(muitos);

    modelo.abre({});
    EXPECT_EQ(modelo.rowCount(), 200);
    ASSERT_TRUE(modelo.canFetchMore());
    // Attached after abre, so it records only what the two fetchMore calls insert.
    QSignalSpy inseridas(&modelo, &QAbstractItemModel::rowsInserted);
    modelo.fetchMore();
    EXPECT_EQ(modelo.rowCount(), 400);
    modelo.fetchMore();
    EXPECT_EQ(modelo.rowCount(), 450);
    EXPECT_FALSE(modelo.canFetchMore());
    ASSERT_EQ(inseridas.size(), 2);
    // rowsInserted carries the parent, the first row and the last row: the second fetch adds rows
    // 400 to 449.
    EXPECT_EQ(inseridas.at(1).at(1).toInt(), 400);
    EXPECT_EQ(inseridas.at(1).at(2).toInt(), 449);

    // Row 437 of the list is the 13th row written (i = 12).
    EXPECT_EQ(celula(437, "HORA").toStdString(), horas_texto[12]);
    // 449 - 437 = 12, so the value is 12 * 100 + 1 = 1201 cents and the type is 1 + 12 % 8 = 5.
    EXPECT_EQ(celula(437, "VALOR"), "12,01");
    EXPECT_EQ(celula(437, "CONSULTA"), "Cartorial");
    EXPECT_EQ(celula(437, "RESULTADO_CONSULTA"), "RG");   // i = 12: on record
    EXPECT_TRUE(modelo.com_registro(437));
    EXPECT_EQ(celula(0, "HORA").toStdString(), horas_texto[449]);
    EXPECT_EQ(modelo.conta({}), 450);

    modelo.fecha();
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_FALSE(modelo.canFetchMore());
}

}  // namespace
