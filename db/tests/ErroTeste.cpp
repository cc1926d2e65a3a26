/*
 * Provokes engine errors and checks what ErroBanco carries from them: the SQLCODE, the GDS code
 * and a piece of the message. Failing statements come from a table of cases, each run on its own
 * small database, and the connection failures use a Conexao that has no database behind it.
 */
#include "db/tests/apoio/BancoTemporario.h"

#include <ibase.h>

#include <gtest/gtest.h>

namespace db {
namespace {

using teste::BancoTemporario;

struct CasoErro {
    const char* sql;
    int sqlcode;
    // Not enough to tell cases apart: the unknown table and the bad token share isc_dsql_error and
    // differ in sqlcode and text.
    intptr_t gds;
    const char* trecho;   // part of the engine's own message
};

class Erros : public ::testing::TestWithParam<CasoErro> {};

TEST_P(Erros, TrazTextoSqlcodeEGdsDoMotor) {
    BancoTemporario banco;
    banco.executa("CREATE TABLE T (COD INTEGER, NOME VARCHAR(5))");
    banco.executa("CREATE UNIQUE INDEX T00 ON T (COD)");
    // The cases depend on this setup: COD 1 is the key the duplicate insert collides with, and
    // 'longo demais' has 12 characters for the 5 of NOME.
    banco.executa("INSERT INTO T VALUES (1, 'a')");
    const auto& caso = GetParam();
    try {
        // Built inside the try, so an error raised while preparing is caught like one raised by
        // executa().
        Comando c(banco.transacao(), caso.sql);
        c.executa();
        FAIL() << "expected an error from: " << caso.sql;
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.sqlcode(), caso.sqlcode) << e.what();
        EXPECT_EQ(e.gdscode(), caso.gds) << e.what();
        EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
    }
    // The failed statement leaves the transaction usable.
    EXPECT_TRUE(banco.transacao().ativa());
    banco.transacao().commit_retaining();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Erros,
    ::testing::Values(
        CasoErro{"SELECT * FROM NAO_EXISTE", -204, isc_dsql_error, "Table unknown\n-NAO_EXISTE"},
        CasoErro{"SELEC 1 FROM RDB$DATABASE", -104, isc_dsql_error, "Token unknown"},
        CasoErro{"INSERT INTO T VALUES (1, 'b')", -803, isc_no_dup, "\"T00\""},
        CasoErro{"INSERT INTO T VALUES (2, 'longo demais')", -802, isc_arith_except, "string right truncation"},
        CasoErro{"SELECT 1/0 FROM RDB$DATABASE", -802, isc_arith_except, "Integer divide by zero"}));

TEST(ErrosDeConexao, BancoInexistenteTrazOErroDeArquivo) {
    Conexao c;
    c.define_nome("/nao/existe/Dados.gdb");
    try {
        c.conecta();
        FAIL();
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.gdscode(), isc_io_error);
        EXPECT_EQ(e.sqlcode(), -902);
        EXPECT_NE(std::string(e.what()).find("/nao/existe/Dados.gdb"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.conectada());
    EXPECT_THROW(c.transacao().inicia(), ErroBanco);
}

TEST(ErrosDeConexao, ParametroDeContaDesconhecidoRecusado) {
    Conexao c;
    c.define_nome("/tmp/qualquer.gdb");
    c.define_parametros({"user_name=SYSDBA", "senha_errada=1"});
    EXPECT_THROW(c.conecta(), ErroBanco);
}

}  // namespace
}  // namespace db
