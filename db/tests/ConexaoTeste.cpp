/*
 * Exercises connections on temporary databases: the settings a newly created file receives,
 * attaching again after a disconnection, and creating over a file that already exists. The
 * settings test runs once for each write mode, while the other two first create a table.
 */
#include "db/tests/apoio/BancoTemporario.h"

#include <gtest/gtest.h>

namespace db {
namespace {

using teste::BancoTemporario;
using teste::Escrita;

class BancoCriado : public ::testing::TestWithParam<Escrita> {};

TEST_P(BancoCriado, Dialeto3Win1252EGravacaoForcadaComoPedida) {
    BancoTemporario banco(GetParam());
    Comando c(banco.transacao(),
              "SELECT MON$SQL_DIALECT AS DIALETO, MON$FORCED_WRITES AS FORCADA, RDB$CHARACTER_SET_NAME AS CHARSET "
              "FROM MON$DATABASE, RDB$DATABASE");
    c.executa();
    EXPECT_EQ(c.inteiro("DIALETO"), 3);
    EXPECT_EQ(c.inteiro("FORCADA"), GetParam() == Escrita::forcada ? 1 : 0);
    // The catalogue column is padded with blanks. Comparing eight characters, the blank after the
    // name included, keeps a longer name that starts the same from passing.
    EXPECT_EQ(c.texto("CHARSET").substr(0, 8), "WIN1252 ");
}

INSTANTIATE_TEST_SUITE_P(Modos, BancoCriado, ::testing::Values(Escrita::rapida, Escrita::forcada));

TEST(Conexoes, ReconectaEEncontraOQueFoiConfirmado) {
    BancoTemporario banco;
    banco.executa("CREATE TABLE T (A INTEGER)");
    banco.executa("INSERT INTO T VALUES (10)");
    auto& c = banco.conexao();
    c.desconecta();
    EXPECT_FALSE(c.conectada());
    c.conecta();
    EXPECT_TRUE(c.conectada());
    Comando sel(c.transacao(), "SELECT A FROM T");
    sel.executa();
    EXPECT_EQ(sel.inteiro("A"), 10);
    EXPECT_THROW(c.cria_banco(), ErroBanco);   // already attached
}

TEST(Conexoes, CriarSobreArquivoExistenteFalhaSemEstragarOArquivo) {
    BancoTemporario banco;
    banco.executa("CREATE TABLE T (A INTEGER)");
    Conexao outra;
    outra.define_nome(banco.arquivo());
    outra.define_parametros({"user_name=SYSDBA"});
    EXPECT_THROW(outra.cria_banco(), ErroBanco);
    EXPECT_FALSE(outra.conectada());
    // The first attachment can still write, so the refused creation did not replace the file under
    // it.
    banco.executa("INSERT INTO T VALUES (1)");
}

}  // namespace
}  // namespace db
