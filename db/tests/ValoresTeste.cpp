/*
 * Follows values into the database and back: parameters are set by name on a Comando, stored in
 * the CONSULTA table, then read through typed getters, as text, or as a generic Valor. The tests
 * cover exact decimals, Windows-1252 text, dates, nulls, blobs and padded CHAR columns, and
 * statements prepared once and run again with new values. Errors are expected as ErroBanco, for an
 * unknown field or parameter and for an impossible date. Each test gets its own database, so rows
 * never carry over.
 */
#include "db/tests/apoio/BancoTemporario.h"

#include <gtest/gtest.h>

namespace db {
namespace {

using teste::BancoTemporario;

class Valores : public ::testing::Test {
protected:
    // One column for each kind of value under test; none is NOT NULL, so a test can insert just
    // the columns it needs.
    void SetUp() override {
        banco.executa(
            "CREATE TABLE CONSULTA (COD_CONSULTA INTEGER, DATA DATE, HORA TIME, DOCUMENTO VARCHAR(14), "
            "RESULTADO CHAR(1), HOST CHAR(15), NOME VARCHAR(60), VALOR NUMERIC(15,2), GRANDE BIGINT, "
            "MOMENTO TIMESTAMP, PAGINA BLOB SUB_TYPE TEXT)");
    }
    BancoTemporario banco;
};

// Parameter and field names ignore case: :DOC and :doc are one parameter, and a single define()
// fills both DOCUMENTO and NOME.
TEST_F(Valores, NomeRepetidoRecebeOMesmoValorEmTodasAsPosicoes) {
    Comando ins(banco.transacao(),
                "INSERT INTO CONSULTA (COD_CONSULTA, DOCUMENTO, NOME) VALUES (:COD, :DOC, :doc)");
    ins.define("COD", int32_t{7});
    ins.define("doc", std::string("12345678909"));
    ins.executa();
    // In ":COD IS NULL" the parameter has no column to take a type from, yet it must accept the
    // same value as the first :COD.
    Comando sel(banco.transacao(), "SELECT DOCUMENTO, NOME FROM CONSULTA WHERE COD_CONSULTA = :COD OR :COD IS NULL");
    sel.define("cod", int32_t{7});
    sel.abre();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.texto("documento"), "12345678909");
    EXPECT_EQ(sel.texto("NOME"), "12345678909");
    EXPECT_FALSE(sel.proximo());
}

TEST_F(Valores, PreparadoUmaVezExecutadoMuitasVezes) {
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (COD_CONSULTA, NOME) VALUES (:COD, :NOME)");
    // Lengths go 1, 60, 0, 3, so a short value follows the longest one the column holds, and
    // nothing of the earlier text may remain.
    const std::vector<std::string> nomes{"a", std::string(60, 'b'), "", "ccc"};
    for (int32_t i = 0; i < static_cast<int32_t>(nomes.size()); ++i) {
        ins.define("COD", i);
        ins.define("NOME", nomes[i]);
        ins.executa();
    }
    Comando sel(banco.transacao(), "SELECT COD_CONSULTA, NOME FROM CONSULTA ORDER BY COD_CONSULTA");
    sel.abre();
    for (size_t i = 0; i < nomes.size(); ++i) {
        ASSERT_TRUE(sel.proximo());
        EXPECT_EQ(sel.inteiro("COD_CONSULTA"), static_cast<int64_t>(i));
        EXPECT_EQ(sel.texto("NOME"), nomes[i]);
    }
    EXPECT_FALSE(sel.proximo());
}

// Amounts travel as whole cents, so 123457 is 1234.57 with no rounding. The case of -5 checks that
// the sign survives when the whole part is zero, giving -0.05. The two largest cases use all 15
// digits that NUMERIC(15,2) declares.
TEST_F(Valores, NumericVoltaExatoEmCentavos) {
    const std::vector<std::pair<int64_t, std::string>> casos{
        {123457, "1234.57"}, {-123457, "-1234.57"}, {-5, "-0.05"}, {0, "0.00"},
        {999999999999999LL, "9999999999999.99"}, {-999999999999999LL, "-9999999999999.99"}};
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (COD_CONSULTA, VALOR) VALUES (:COD, :VALOR)");
    for (size_t i = 0; i < casos.size(); ++i) {
        ins.define("COD", static_cast<int32_t>(i));
        ins.define("VALOR", Centavos{casos[i].first});
        ins.executa();
    }
    Comando sel(banco.transacao(), "SELECT VALOR FROM CONSULTA WHERE COD_CONSULTA = :COD");
    // The same query is opened again for each row with a new COD, without an explicit close in
    // between.
    for (size_t i = 0; i < casos.size(); ++i) {
        sel.define("COD", static_cast<int32_t>(i));
        sel.abre();
        ASSERT_TRUE(sel.proximo());
        EXPECT_EQ(sel.centavos("VALOR"), Centavos{casos[i].first});
        EXPECT_EQ(sel.texto("VALOR"), casos[i].second);
        EXPECT_EQ(sel.valor("VALOR"), Valor{Centavos{casos[i].first}});
    }
    // The engine's own arithmetic sees the exact value.
    Comando soma(banco.transacao(), "SELECT SUM(VALOR) AS TOTAL FROM CONSULTA WHERE COD_CONSULTA < 2");
    soma.abre();
    ASSERT_TRUE(soma.proximo());
    EXPECT_EQ(soma.centavos("TOTAL"), Centavos{0});
}

TEST_F(Valores, TextoComLetrasAcentuadasGravadoEmWin1252) {
    const std::string nome = "Conceição São José ÚLTIMA";
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (NOME) VALUES (:NOME)");
    ins.define("NOME", nome);
    ins.executa();
    // The cast to OCTETS returns the stored bytes without conversion to UTF-8. RDB$DATABASE has
    // one row, so joining it adds the database's character set without multiplying the result.
    Comando sel(banco.transacao(),
                "SELECT NOME, CAST(NOME AS VARCHAR(60) CHARACTER SET OCTETS) AS BYTES, "
                "RDB$CHARACTER_SET_NAME AS CHARSET FROM CONSULTA, RDB$DATABASE");
    sel.abre();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.texto("NOME"), nome);
    // Stored as one byte per letter in Windows-1252: ç = E7, ã = E3, é = E9, Ú = DA.
    EXPECT_EQ(sel.texto("BYTES"), "Concei\xE7\xE3o S\xE3o Jos\xE9 \xDALTIMA");
    // Only the first seven characters are compared, because this system column can come back
    // padded with blanks.
    EXPECT_EQ(sel.texto("CHARSET").substr(0, 7), "WIN1252");
}

// Row 1 carries a leap day and a time with a fraction, row 2 carries nulls. The fraction counts
// ten-thousandths of a second, so 1234 reads as 23:59:58.1234, and a zero fraction is left out of
// the text.
TEST_F(Valores, DatasHorasENulos) {
    Comando ins(banco.transacao(),
                "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, MOMENTO, NOME) VALUES (:COD, :DATA, :HORA, :MOMENTO, :NOME)");
    ins.define("COD", int32_t{1});
    ins.define("DATA", Data{2024, 2, 29});
    ins.define("HORA", Hora{23, 59, 58, 1234});
    ins.define("MOMENTO", DataHora{{1999, 12, 31}, {0, 0, 1, 0}});
    ins.define_nulo("NOME");
    ins.executa();
    ins.define("COD", int32_t{2});
    ins.define_nulo("DATA");
    ins.define_nulo("HORA");
    ins.define_nulo("MOMENTO");
    ins.executa();

    Comando sel(banco.transacao(), "SELECT * FROM CONSULTA ORDER BY COD_CONSULTA");
    sel.abre();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.data("DATA"), (Data{2024, 2, 29}));
    EXPECT_EQ(sel.hora("HORA"), (Hora{23, 59, 58, 1234}));
    EXPECT_EQ(sel.data_hora("MOMENTO"), (DataHora{{1999, 12, 31}, {0, 0, 1, 0}}));
    EXPECT_EQ(sel.texto("DATA"), "2024-02-29");
    EXPECT_EQ(sel.texto("HORA"), "23:59:58.1234");
    EXPECT_EQ(sel.texto("MOMENTO"), "1999-12-31 00:00:01");
    EXPECT_TRUE(sel.nulo("NOME"));
    EXPECT_EQ(sel.texto("NOME"), "");
    ASSERT_TRUE(sel.proximo());
    // The first three were set to null; VALOR and RESULTADO were never named in the insert and are
    // null as well.
    for (const char* campo : {"DATA", "HORA", "MOMENTO", "VALOR", "RESULTADO"}) {
        EXPECT_TRUE(sel.nulo(campo)) << campo;
        EXPECT_EQ(sel.valor(campo), Valor{}) << campo;
    }
    EXPECT_EQ(sel.data("DATA"), std::nullopt);
    EXPECT_EQ(sel.hora("HORA"), std::nullopt);
    // A null number reads as 0 and a null text as "", so callers who must tell them from real
    // values need nulo(). Dates and times return an empty optional instead.
    EXPECT_EQ(sel.inteiro("VALOR"), 0);
    EXPECT_FALSE(sel.proximo());
}

// 2023 is not a leap year. define() accepts the date and the refusal comes from executa().
TEST_F(Valores, DataInvalidaRecusadaAntesDeChegarAoBanco) {
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (DATA) VALUES (:DATA)");
    ins.define("DATA", Data{2023, 2, 29});
    EXPECT_THROW(ins.executa(), ErroBanco);
}

TEST_F(Valores, CharGuardaSeusBrancosETodoTipoLidoComoTexto) {
    banco.executa("INSERT INTO CONSULTA (COD_CONSULTA, RESULTADO, HOST, GRANDE, PAGINA) "
                  "VALUES (3, 'T', 'abc', 9000000000, 'página <b>1</b>')");
    Comando sel(banco.transacao(), "SELECT COD_CONSULTA, RESULTADO, HOST, GRANDE, PAGINA FROM CONSULTA");
    sel.abre();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.texto("RESULTADO"), "T");
    // HOST is CHAR(15), so 'abc' comes back with 12 blanks after it; texto() does not trim.
    EXPECT_EQ(sel.texto("HOST"), "abc" + std::string(12, ' '));
    EXPECT_EQ(sel.texto("COD_CONSULTA"), "3");
    EXPECT_EQ(sel.texto("GRANDE"), "9000000000");
    // valor() keeps the column's own type: BIGINT gives int64_t, needed here because 9000000000
    // does not fit in 32 bits, and INTEGER gives int32_t.
    EXPECT_EQ(sel.valor("GRANDE"), Valor{int64_t{9000000000}});
    EXPECT_EQ(sel.valor("COD_CONSULTA"), Valor{int32_t{3}});
    EXPECT_EQ(sel.texto("PAGINA"), "página <b>1</b>");
    // Field names follow the order of the SELECT list.
    EXPECT_EQ(sel.campos(), (std::vector<std::string>{"COD_CONSULTA", "RESULTADO", "HOST", "GRANDE", "PAGINA"}));
    EXPECT_THROW(sel.texto("NAO_EXISTE"), ErroBanco);
}

// Every parameter is given as text, whatever the column's type: "42" becomes an integer, "10.5"
// becomes 1050 cents, and 5000 characters go into a blob.
TEST_F(Valores, TextoEmParametroDeOutroTipoConvertidoPeloMotor) {
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (COD_CONSULTA, DATA, VALOR, PAGINA) VALUES (:C, :D, :V, :P)");
    ins.define("C", std::string("42"));
    ins.define("D", std::string("2020-01-15"));
    ins.define("V", std::string("10.5"));
    ins.define("P", std::string(5000, 'x'));
    ins.executa();
    Comando sel(banco.transacao(), "SELECT COD_CONSULTA, DATA, VALOR, PAGINA FROM CONSULTA");
    sel.abre();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.inteiro("COD_CONSULTA"), 42);
    EXPECT_EQ(sel.data("DATA"), (Data{2020, 1, 15}));
    EXPECT_EQ(sel.centavos("VALOR"), Centavos{1050});
    EXPECT_EQ(sel.texto("PAGINA"), std::string(5000, 'x'));
}

TEST_F(Valores, RetornoDeInsertLidoAposExecutar) {
    banco.executa("CREATE GENERATOR G_COD_CONSULTA");
    // Each read of the view advances the generator by one, so running the same prepared statement
    // twice must give 1 and then 2.
    banco.executa("CREATE VIEW V_COD_CONSULTA (COD_CONSULTA) AS SELECT GEN_ID(G_COD_CONSULTA, 1) FROM RDB$DATABASE");
    Comando cod(banco.transacao(), "SELECT COD_CONSULTA\nFROM V_COD_CONSULTA");
    cod.executa();
    EXPECT_EQ(cod.inteiro("COD_CONSULTA"), 1);
    cod.executa();
    EXPECT_EQ(cod.inteiro("COD_CONSULTA"), 2);
    // The RETURNING value is read from the command after executa(), with no cursor: 21 * 2 = 42.
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (COD_CONSULTA) VALUES (:COD) RETURNING COD_CONSULTA * 2 AS DOBRO");
    ins.define("COD", int32_t{21});
    ins.executa();
    EXPECT_EQ(ins.inteiro("DOBRO"), 42);
}

// The unknown name is refused by define() itself, before anything is executed.
TEST_F(Valores, ParametroDesconhecidoRecusado) {
    Comando ins(banco.transacao(), "INSERT INTO CONSULTA (COD_CONSULTA) VALUES (:COD)");
    EXPECT_THROW(ins.define("OUTRO", int32_t{1}), ErroBanco);
}

}  // namespace
}  // namespace db
