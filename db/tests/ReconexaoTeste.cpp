// Statements prepared before their connection attached again still run after it: after an
// explicit reconnection, after their attachment was killed, and after the server stopped and
// came back. A lost attachment is told in Portuguese with the engine's words, and the next
// use attaches again by itself.
#include "db/StatusFirebird.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "db/tests/apoio/ServidorTeste.h"

#include <ibase.h>

#include <gtest/gtest.h>

#include <functional>

namespace db {
namespace {

using teste::BancoTemporario;
using teste::ServidorTeste;

bool comeca_com(const std::string& texto, const std::string& inicio) { return texto.rfind(inicio, 0) == 0; }

// A read, a write and a cursor, each prepared (and the read run) before the reconnection.
struct Preparados {
    explicit Preparados(Transacao& t)
        : le(t, "SELECT COUNT(*) AS N, MAX(A) AS M FROM T WHERE A >= :MINIMO"),
          grava(t, "INSERT INTO T (A) VALUES (:A) RETURNING A"),
          cursor(t, "SELECT A FROM T ORDER BY A") {
        le.define("MINIMO", int32_t{0});
        le.executa();
    }
    int64_t linhas() {
        le.executa();
        return le.inteiro("N");
    }
    void insere(int32_t a) {
        grava.define("A", a);
        grava.executa();
        EXPECT_EQ(grava.inteiro("A"), a);
    }
    Comando le, grava, cursor;
};

void cria_tabela(Conexao& c) {
    c.transacao().inicia_se_inativa();
    c.transacao().executa_direto("CREATE TABLE T (A INTEGER)");
    c.transacao().commit_retaining();
    c.transacao().executa_direto("INSERT INTO T VALUES (1)");
    c.transacao().commit_retaining();
}

TEST(Reconexao, ComandosPreparadosAntesRodamDepois) {
    BancoTemporario banco;
    auto& c = banco.conexao();
    cria_tabela(c);
    Preparados p(banco.transacao());
    p.cursor.abre();
    ASSERT_TRUE(p.cursor.proximo());

    c.desconecta();
    c.conecta();
    // An open cursor does not outlive its attachment; opened again below it reads every row.
    EXPECT_THROW(p.cursor.proximo(), ErroBanco);
    EXPECT_EQ(p.linhas(), 1);   // the parameter defined before still travels
    p.insere(2);
    EXPECT_EQ(p.linhas(), 2);
    banco.transacao().commit();
    p.cursor.abre();
    int lidas = 0;
    while (p.cursor.proximo()) ++lidas;
    EXPECT_EQ(lidas, 2);
}

TEST(Reconexao, DesconectadaDePropositoNaoConectaSozinha) {
    BancoTemporario banco;
    cria_tabela(banco.conexao());
    Preparados p(banco.transacao());
    banco.conexao().desconecta();
    try {
        p.linhas();
        FAIL() << "ran without an attachment";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(std::string(e.what()), "Banco de dados não conectado");
        EXPECT_FALSE(e.conexao_perdida());
    }
    EXPECT_FALSE(banco.conexao().conectada());
}

// The main attachment killed from another one, as an administrator or a server shutdown does.
TEST(Reconexao, AnexoDerrubadoEDitoEmPortuguesEAProximaOperacaoReconecta) {
    BancoTemporario banco;
    auto& c = banco.conexao();
    cria_tabela(c);
    Preparados p(banco.transacao());
    Comando id(banco.transacao(), "SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
    id.executa();
    const int64_t anexo = id.inteiro("ID");
    p.insere(5);   // not committed: lost with the attachment

    Conexao outra;
    outra.define_nome(banco.arquivo());
    outra.define_parametros({"user_name=SYSDBA"});
    outra.conecta();
    outra.transacao().inicia();
    Comando derruba(outra.transacao(), "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    derruba.define("ID", anexo);
    derruba.executa();
    outra.transacao().commit();

    try {
        p.linhas();
        FAIL() << "the killed attachment answered";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.conexao_perdida());
        EXPECT_TRUE(comeca_com(e.what(), texto_conexao_perdida)) << e.what();
        EXPECT_NE(std::string(e.what()).find("connection shutdown"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.conectada());
    EXPECT_FALSE(banco.transacao().ativa());

    EXPECT_EQ(p.linhas(), 1);   // attached again; the uncommitted row went with the old one
    EXPECT_TRUE(c.conectada());
    p.insere(3);
    banco.transacao().commit_retaining();
    id.executa();
    EXPECT_NE(id.inteiro("ID"), anexo);
    EXPECT_EQ(p.linhas(), 2);
}

TEST(Reconexao, CodigosDeConexaoPerdida) {
    for (intptr_t codigo : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                            isc_connect_reject, isc_conn_lost, isc_lost_db_connection, isc_att_shutdown, isc_shutdown})
        EXPECT_TRUE(codigo_de_conexao_perdida(codigo)) << codigo;
    for (intptr_t codigo : {intptr_t{0}, intptr_t{isc_dsql_error}, intptr_t{isc_lock_conflict}, intptr_t{isc_no_dup},
                            intptr_t{isc_io_error}})
        EXPECT_FALSE(codigo_de_conexao_perdida(codigo)) << codigo;
    // Any code of the vector counts, not only the first.
    const intptr_t vetor[] = {isc_arg_gds, isc_random, isc_arg_string, reinterpret_cast<intptr_t>("x"),
                              isc_arg_gds, isc_net_read_err, isc_arg_end};
    EXPECT_TRUE(status_de_conexao_perdida(vetor));
    const intptr_t outro[] = {isc_arg_gds, isc_dsql_error, isc_arg_number, isc_net_read_err, isc_arg_end};
    EXPECT_FALSE(status_de_conexao_perdida(outro));
}

// Several workstations on a server: the server stops and comes back while a program runs.
class ServidorQueVolta : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServidorTeste::instalado()) GTEST_SKIP() << "server program not installed (firebird3.0-server)";
        servidor = std::make_unique<ServidorTeste>();
        conexao.define_nome(servidor->nome_banco(servidor->pasta() / "Dados.gdb"));
        conexao.define_parametros(ServidorTeste::conta());
        conexao.cria_banco();
        cria_tabela(conexao);
        p = std::make_unique<Preparados>(conexao.transacao());
    }
    void TearDown() override {
        p.reset();
        try { conexao.desconecta(); } catch (...) {}
    }
    // The first try after the loss: told in Portuguese, engine's words after it.
    void confere_perda(const std::function<void()>& acao, const char* texto) {
        try {
            acao();
            ADD_FAILURE() << "the lost attachment answered";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.conexao_perdida()) << e.what();
            EXPECT_TRUE(comeca_com(e.what(), texto)) << e.what();
            EXPECT_GT(std::string(e.what()).size(), std::string(texto).size() + 2) << e.what();
        }
    }

    std::unique_ptr<ServidorTeste> servidor;
    Conexao conexao;
    std::unique_ptr<Preparados> p;
};

TEST_F(ServidorQueVolta, PrimeiraAcaoDizQueCaiuAProximaFunciona) {
    servidor->para();
    servidor->inicia();
    confere_perda([&] { p->linhas(); }, texto_conexao_perdida);
    EXPECT_FALSE(conexao.conectada());
    EXPECT_EQ(p->linhas(), 1);
    p->insere(2);
    conexao.transacao().commit_retaining();
    EXPECT_EQ(p->linhas(), 2);
}

TEST_F(ServidorQueVolta, ServidorAindaParadoDizQueNaoReconectouEDepoisFunciona) {
    servidor->para();
    confere_perda([&] { p->insere(2); }, texto_conexao_perdida);
    confere_perda([&] { p->linhas(); }, texto_reconexao_falhou);
    confere_perda([&] { conexao.transacao().inicia(); }, texto_reconexao_falhou);
    servidor->inicia();
    EXPECT_EQ(p->linhas(), 1);
    EXPECT_TRUE(conexao.conectada());
}

}  // namespace
}  // namespace db
