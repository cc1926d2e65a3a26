/*
 * Exercises transaction control with two connections to one temporary database: banco makes
 * changes and outra, as a second user of the same file, shows what is visible outside. The tests
 * go through lock conflicts, the retaining and the hard forms of commit and rollback, open
 * cursors, disconnection and a second transaction on one connection. Each starts from table T
 * holding the single committed row (1, 'um'), so the expected counts build on 1.
 */
#include "db/tests/apoio/BancoTemporario.h"

#include <ibase.h>

#include <gtest/gtest.h>

namespace db {
namespace {

using teste::BancoTemporario;

class Transacoes : public ::testing::Test {
protected:
    void SetUp() override {
        banco.executa("CREATE TABLE T (COD INTEGER, NOME VARCHAR(20))");
        banco.executa("INSERT INTO T VALUES (1, 'um')");
        outra.define_nome(banco.arquivo());
        outra.define_parametros({"user_name=SYSDBA"});
        outra.conecta();
    }

    // Counts the rows that t can see, its own uncommitted changes included; an inactive
    // transaction is started by the statement.
    static int64_t conta(Transacao& t, const std::string& onde = "1=1") {
        Comando c(t, "SELECT COUNT(*) AS N FROM T WHERE " + onde);
        c.executa();
        return c.inteiro("N");
    }

    static void grava(Transacao& t, int32_t cod, const std::string& nome) {
        Comando c(t, "UPDATE T SET NOME = :NOME WHERE COD = :COD");
        c.define("COD", cod);
        c.define("NOME", nome);
        c.executa();
    }

    // The order matters: members are destroyed in reverse, so outra goes before banco removes the
    // folder with the database file.
    BancoTemporario banco;
    Conexao outra;
};

// The second writer gets an error at once instead of waiting for the first to finish. Both codes
// and the engine's message are checked, since callers can tell a conflict from other failures by
// them.
TEST_F(Transacoes, ConflitoDeBloqueioReportadoSemEsperar) {
    grava(banco.transacao(), 1, "primeira");   // uncommitted: holds the row
    try {
        grava(outra.transacao(), 1, "segunda");
        FAIL() << "the second writer should have been refused";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.gdscode(), isc_deadlock);
        EXPECT_EQ(e.sqlcode(), -913);
        EXPECT_NE(std::string(e.what()).find("update conflicts with concurrent update"), std::string::npos) << e.what();
    }
    // Once the first commits, the second writer's own view decides; a fresh transaction succeeds.
    banco.transacao().commit_retaining();
    outra.transacao().rollback();
    grava(outra.transacao(), 1, "segunda");
    outra.transacao().commit();
    // banco's transaction is still the retained one, yet it reads the value outra has just
    // committed.
    Comando c(banco.transacao(), "SELECT NOME FROM T WHERE COD = 1");
    c.executa();
    EXPECT_EQ(c.texto("NOME"), "segunda");
}

// Work becomes visible to the other connection at each commit_retaining(), while the transaction
// stays active. The counts seen from outra go 1, 1, 2, 3: the first insert shows only after its
// commit.
TEST_F(Transacoes, CommitRetainingMantemAtivaEMostraAosOutros) {
    auto& t = banco.transacao();
    Comando ins(t, "INSERT INTO T VALUES (:COD, 'novo')");
    ins.define("COD", int32_t{2});
    ins.executa();
    EXPECT_EQ(conta(outra.transacao()), 1);   // not committed yet
    t.commit_retaining();
    EXPECT_TRUE(t.ativa());
    EXPECT_EQ(conta(outra.transacao()), 2);   // read committed sees it at once
    // The same prepared statement keeps working in the retained context.
    ins.define("COD", int32_t{3});
    ins.executa();
    t.commit_retaining();
    EXPECT_EQ(conta(outra.transacao()), 3);
}

// The delete is undone inside the same transaction: it counts 0 rows before the rollback and 1
// after it.
TEST_F(Transacoes, RollbackRetainingDesfazEMantemAtiva) {
    auto& t = banco.transacao();
    t.executa_direto("DELETE FROM T");
    EXPECT_EQ(conta(t), 0);
    t.rollback_retaining();
    EXPECT_TRUE(t.ativa());
    EXPECT_EQ(conta(t), 1);
    EXPECT_EQ(conta(outra.transacao()), 1);
}

TEST_F(Transacoes, CursorAbertoSobreviveAoCommitRetaining) {
    banco.executa("INSERT INTO T VALUES (2, 'dois')");
    auto& t = banco.transacao();
    Comando sel(t, "SELECT COD FROM T ORDER BY COD");
    sel.abre();
    // Takes COD 1 before the commit, so the next fetch must go on to COD 2 and not start over.
    ASSERT_TRUE(sel.proximo());
    t.commit_retaining();
    ASSERT_TRUE(sel.proximo());
    EXPECT_EQ(sel.inteiro("COD"), 2);
    t.commit();   // a hard commit ends the cursor with the transaction
    EXPECT_FALSE(sel.aberto());
    EXPECT_FALSE(t.ativa());
}

// Starting an active transaction and committing an inactive one are both errors;
// inicia_se_inativa() is the form to call when the state is unknown.
TEST_F(Transacoes, InicioCommitRollbackEEstado) {
    auto& t = banco.transacao();
    EXPECT_TRUE(t.ativa());
    EXPECT_THROW(t.inicia(), ErroBanco);
    t.inicia_se_inativa();                    // no-op while active
    t.commit();
    EXPECT_FALSE(t.ativa());
    EXPECT_THROW(t.commit(), ErroBanco);
    EXPECT_THROW(t.commit_retaining(), ErroBanco);
    t.inicia_se_inativa();
    EXPECT_TRUE(t.ativa());
    t.executa_direto("DELETE FROM T");
    t.rollback();
    EXPECT_FALSE(t.ativa());
    EXPECT_EQ(conta(t), 1);                   // statements start it again on demand
    EXPECT_TRUE(t.ativa());
}

TEST_F(Transacoes, DesconectarDesfazOQueNaoFoiConfirmado) {
    auto& t = outra.transacao();
    t.executa_direto("INSERT INTO T VALUES (9, 'perdido')");
    Comando pendente(t, "SELECT COD FROM T");
    outra.desconecta();
    EXPECT_FALSE(outra.conectada());
    EXPECT_FALSE(t.ativa());
    EXPECT_THROW(pendente.abre(), ErroBanco);   // its statement went with the attachment
    // Row 9 was never committed, so only the fixture's row is left.
    EXPECT_EQ(conta(banco.transacao()), 1);
}

// Two transactions on one connection are isolated like those of two connections: leitura counts 1
// until the other commits, then 2.
TEST_F(Transacoes, SegundaTransacaoNaMesmaConexao) {
    Transacao leitura(banco.conexao());
    banco.transacao().executa_direto("INSERT INTO T VALUES (5, 'cinco')");
    EXPECT_EQ(conta(leitura), 1);
    banco.transacao().commit_retaining();
    EXPECT_EQ(conta(leitura), 2);
}

}  // namespace
}  // namespace db
