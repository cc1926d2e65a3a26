// The journal's daily counts against a real migrated database: created once with the journal
// as it stood, then kept by the trigger through inserts, changes and deletions, also when two
// attachments journal the same day, login and result at once.
#include "launcher/ResumoConsultas.h"
#include "launcher/Migrador.h"
#include "launcher/tests/apoio/BancoInstalado.h"

#include <gtest/gtest.h>

namespace {

using lancador::teste::BancoInstalado;
using Linhas = std::vector<std::string>;

// The counts as the journal gives them, and as CONSULTA_DIA adds them up (days with none left out).
const char* const pelo_diario =
    "SELECT DATA, COALESCE(LOGIN, ''), IIF(RESULTADO = '0', 0, 1), COUNT(*) FROM CONSULTA\n"
    "WHERE DATA IS NOT NULL GROUP BY 1, 2, 3 ORDER BY 1, 2, 3";
const char* const pelo_resumo =
    "SELECT DATA, LOGIN, REGISTRO, SUM(QUANTIDADE) FROM CONSULTA_DIA\n"
    "GROUP BY 1, 2, 3 HAVING SUM(QUANTIDADE) <> 0 ORDER BY 1, 2, 3";

class ResumoConsultas : public ::testing::Test {
protected:
    void SetUp() override { migracao::Migrador(banco.transacao()).executa(); }

    void grava(int cod, const char* data, const char* resultado, const char* login) {
        banco.executa("INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (" + std::to_string(cod) +
                      ", " + data + ", " + resultado + ", " + login + ")");
    }

    BancoInstalado banco;
};

TEST_F(ResumoConsultas, CriadoUmaVezComODiarioComoEstavaSemMexerNaVersao) {
    const std::string versao = banco.dt_versao();
    grava(1, "'2027-03-10'", "'0'", "'ANA'");
    grava(2, "'2027-03-10'", "'0'", "'ANA'");
    grava(3, "'2027-03-10'", "'1'", "NULL");
    grava(4, "'2027-03-11'", "NULL", "'BIA'");
    grava(5, "NULL", "'0'", "'ANA'");   // no day: counted nowhere

    EXPECT_TRUE(migracao::cria_resumo_consultas(banco.transacao()));
    EXPECT_FALSE(migracao::cria_resumo_consultas(banco.transacao())) << "nothing left to do";
    EXPECT_EQ(banco.consulta(pelo_resumo),
              (Linhas{"2027-03-10||1|1", "2027-03-10|ANA|0|2", "2027-03-11|BIA|1|1"}));
    EXPECT_EQ(banco.consulta(pelo_resumo), banco.consulta(pelo_diario));
    EXPECT_EQ(banco.dt_versao(), versao);
    EXPECT_EQ(banco.consulta("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONSULTA_DIA'"),
              Linhas{"CONSULTA_DIA"});
}

TEST_F(ResumoConsultas, GatilhoAcompanhaInclusaoAlteracaoEExclusao) {
    migracao::cria_resumo_consultas(banco.transacao());
    const char* const mudancas[] = {
        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (1, '2027-03-10', '0', 'ANA')",
        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (2, '2027-03-10', '1', 'ANA')",
        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (3, '2027-03-12', ' ', NULL)",
        "UPDATE CONSULTA SET RESULTADO = '1' WHERE COD_CONSULTA = 1",          // result changes
        "UPDATE CONSULTA SET DATA = '2027-03-11' WHERE COD_CONSULTA = 2",      // day changes
        "UPDATE CONSULTA SET DOCUMENTO = '11144477735' WHERE COD_CONSULTA = 3", // nothing counted changes
        "DELETE FROM CONSULTA WHERE DATA < '2027-03-11'",                      // a purge
    };
    for (const char* sql : mudancas) {
        banco.executa(sql);
        EXPECT_EQ(banco.consulta(pelo_resumo), banco.consulta(pelo_diario)) << sql;
    }
    EXPECT_EQ(banco.consulta(pelo_resumo), (Linhas{"2027-03-11|ANA|1|1", "2027-03-12||1|1"}));
}

// Two workstations with the same login journal at the same moment: the second meets the first's
// uncommitted change of the day's row and adds its own row instead of failing.
TEST_F(ResumoConsultas, DuasEstacoesAoMesmoTempoNaoFalham) {
    migracao::cria_resumo_consultas(banco.transacao());
    grava(1, "'2027-03-10'", "'0'", "'ANA'");
    db::Conexao outra;
    outra.define_nome(banco.arquivo());
    outra.define_parametros({"user_name=SYSDBA"});
    outra.conecta();
    outra.transacao().inicia();

    banco.transacao().executa_direto(
        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (2, '2027-03-10', '0', 'ANA')");
    ASSERT_NO_THROW(outra.transacao().executa_direto(
        "INSERT INTO CONSULTA (COD_CONSULTA, DATA, RESULTADO, LOGIN) VALUES (3, '2027-03-10', '0', 'ANA')"));
    outra.transacao().commit();
    banco.transacao().commit_retaining();
    outra.desconecta();

    EXPECT_EQ(banco.consulta(pelo_resumo), (Linhas{"2027-03-10|ANA|0|3"}));
    EXPECT_EQ(banco.consulta("SELECT COUNT(*) FROM CONSULTA_DIA"), Linhas{"2"}) << "the second one's own row";
}

}  // namespace
