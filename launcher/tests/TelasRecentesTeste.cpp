/*
 * Checks that cria_telas_recentes adds the two recent screens to a migrated database without
 * disturbing what is there. Both tests migrate a fresh installed database, arrange its TELAS,
 * TELAPERFIL and PERFIL rows, run the step and compare both tables as text rows. Migration has to
 * come first, since the step is tested on top of the migrated tables.
 */
#include "launcher/tests/apoio/BancoInstalado.h"
#include "launcher/Migrador.h"
#include "launcher/TelasRecentes.h"
#include "shell/comum/MensagemRoteiro.h"

#include <gtest/gtest.h>

namespace {

using lancador::teste::BancoInstalado;
using Linhas = std::vector<std::string>;

// The four flags are joined without separators, in the order CONSULTA, INCLUSAO, ALTERACAO,
// EXCLUSAO: "TFFF" is a screen that offers consultation only.
const char* const telas_sql = "SELECT TRIM(TELA) || '|' || DESCRICAO || '|' || CONSULTA || INCLUSAO || ALTERACAO || EXCLUSAO\n"
                              "FROM TELAS WHERE TELA IN ('F_PAINEL', 'F_DEFMUDANCAS') ORDER BY TELA";
const char* const direitos_sql = "SELECT COD_PERFIL || '|' || TRIM(TELA) || '|' || CONSULTA || INCLUSAO || ALTERACAO || EXCLUSAO\n"
                                 "FROM TELAPERFIL WHERE TELA IN ('F_PAINEL', 'F_DEFMUDANCAS') ORDER BY COD_PERFIL, TELA";

TEST(TelasRecentes, InsereAsQueFaltamComDireitoDoAdministradorUmaVezSemMexerNaVersao) {
    quiral::RoteiroInstalado roteiro;   // no box expected
    BancoInstalado banco;
    migracao::Migrador(banco.transacao()).executa();
    const auto versao = banco.dt_versao();
    // The dashboard is already there, with a grant the administrator narrowed for profile 1.
    banco.executa("INSERT INTO TELAS VALUES ('F_PAINEL', 'Painel', 'T', 'F', 'F', 'F')");
    banco.executa("INSERT INTO TELAPERFIL VALUES (1, 'F_PAINEL', 'F', 'F', 'F', 'F')");

    // The result counts the screens inserted: F_PAINEL is already there, so only F_DEFMUDANCAS
    // counts, and a second run finds none to add.
    EXPECT_EQ(migracao::cria_telas_recentes(banco.transacao()), 1);
    EXPECT_EQ(migracao::cria_telas_recentes(banco.transacao()), 0);

    EXPECT_EQ(banco.consulta(telas_sql),
              (Linhas{"F_DEFMUDANCAS|Rel. Mudanças de Situação|TFFF", "F_PAINEL|Painel|TFFF"}));
    // The narrowed "FFFF" row survives, while the newly added screen gets a full grant for profile
    // 1.
    EXPECT_EQ(banco.consulta(direitos_sql), (Linhas{"1|F_DEFMUDANCAS|TTTT", "1|F_PAINEL|FFFF"}));
    EXPECT_EQ(banco.dt_versao(), versao);
}

TEST(TelasRecentes, SemPerfilDoAdministradorSoAsTelas) {
    quiral::RoteiroInstalado roteiro;
    BancoInstalado banco;
    migracao::Migrador(banco.transacao()).executa();
    banco.executa("DELETE FROM TELAPERFIL WHERE COD_PERFIL = 1");
    banco.executa("DELETE FROM PERFIL WHERE COD_PERFIL = 1");

    EXPECT_EQ(migracao::cria_telas_recentes(banco.transacao()), 2);
    EXPECT_EQ(banco.consulta(telas_sql).size(), 2u);
    // Without profile 1 the screens still go in, but no grant is written for either.
    EXPECT_TRUE(banco.consulta(direitos_sql).empty());
}

}  // namespace
