/*
 * Checks the installed database by querying it back: its catalogue, its seed rows, the rights of
 * each screen and the view that hands out codes. The fixture runs the structure and then the seeds
 * in a temporary database, and gtest builds a new fixture for each test, so no test sees another's
 * changes. The last test takes the whole creation path on its own connections instead.
 */
#include "db/esquema/Esquema.h"

#include "db/esquema/tests/apoio/CatalogoEsperado.h"
#include "db/tests/apoio/BancoTemporario.h"

#include <gtest/gtest.h>

namespace {

using esquema::teste::linhas;

class Esquema : public testing::Test {
protected:
    void SetUp() override {
        esquema::cria_estrutura(banco.transacao());
        // The folder is given without its final "/" so that the parameter row shows it being
        // added.
        esquema::grava_sementes(banco.transacao(), {"/opt/loja", {2024, 3, 15}});
    }
    std::vector<std::string> consulta(const std::string& sql) { return linhas(banco.transacao(), sql); }

    db::teste::BancoTemporario banco;
};

TEST_F(Esquema, CatalogoDoBancoInstalado) {
    const auto real = esquema::teste::le_catalogo(banco.transacao());
    const auto esperado = esquema::teste::catalogo_instalado();
    EXPECT_EQ(real.colunas, esperado.colunas);
    EXPECT_EQ(real.indices, esperado.indices);
    EXPECT_EQ(real.geradores, esperado.geradores);
    EXPECT_EQ(real.visoes, esperado.visoes);
    EXPECT_EQ(real.conjunto_caracteres, esperado.conjunto_caracteres);
}

// "/opt/loja" must come back as "/opt/loja/" and also as the base of "/opt/loja/Imagem/". The date
// is joined from EXTRACT numbers, hence "2/6/2005" without leading zeros, the same day as
// `versao_instalada`.
TEST_F(Esquema, LinhaDeParametrosDaNovaInstalacao) {
    EXPECT_EQ(consulta("SELECT DIR_TRABALHO, DIR_IMAGEM, HOST, PORTA, FORMA_ACESSO, USUARIO, SENHA,\n"
                       "MARGEM_INFERIOR, MARGEM_SUPERIOR, UTILIZA_LEITORA, EXIGE_USUARIO_SENHA,\n"
                       "EXTRACT(DAY FROM DT_VERSAO) || '/' || EXTRACT(MONTH FROM DT_VERSAO) || '/' ||\n"
                       "EXTRACT(YEAR FROM DT_VERSAO), OCULTA_SENHA FROM PARAM"),
              std::vector<std::string>{"/opt/loja/|/opt/loja/Imagem/|127.0.0.1|8085|0|<null>|<null>|"
                                       "10|10|F|F|2/6/2005|F"});
}

TEST_F(Esquema, AdministradorComTodosOsDireitosEmTodasAsTelas) {
    EXPECT_EQ(consulta("SELECT COD_PERFIL, DESCRICAO FROM PERFIL"),
              std::vector<std::string>{"1|ADMINISTRADOR"});
    EXPECT_EQ(consulta("SELECT COD_USUARIO, COD_PERFIL, NOME, DT_INCLUSAO, SENHA, CANCELADO FROM USUARIO"),
              std::vector<std::string>{"1|1|ADMIN|2024-03-15|<null>|<null>"});

    const auto telas = consulta("SELECT TELA FROM TELAS ORDER BY TELA");
    EXPECT_EQ(telas, (std::vector<std::string>{
        "F_BACKUP", "F_CCFBACEN", "F_CHCONFIRMEI", "F_CHFINANCEIRA", "F_CONCENTRE", "F_CONFIG",
        "F_DEFPERFIL", "F_INFOAUTO", "F_JURIDICANAC", "F_PENDENCIAFIN", "F_PERFIL", "F_TCONFIRMA",
        "F_USUARIO"}));
    // Compared with the list read from TELAS: a screen without a full-rights row for profile 1, or
    // a row for a screen that is not there, breaks the equality.
    EXPECT_EQ(consulta("SELECT TELA FROM TELAPERFIL WHERE COD_PERFIL = 1 AND CONSULTA = 'T' AND\n"
                       "INCLUSAO = 'T' AND ALTERACAO = 'T' AND EXCLUSAO = 'T' ORDER BY TELA"),
              telas);
}

TEST_F(Esquema, DireitosQueCadaTelaSuporta) {
    // Consultation screens are consulted; user and profile screens insert, alter and delete;
    // the others only need one right for the gate to pass.
    EXPECT_EQ(consulta("SELECT TELA, CONSULTA || INCLUSAO || ALTERACAO || EXCLUSAO FROM TELAS ORDER BY TELA"),
              (std::vector<std::string>{
                  "F_BACKUP|FTFF", "F_CCFBACEN|TFFF", "F_CHCONFIRMEI|TFFF", "F_CHFINANCEIRA|TFFF",
                  "F_CONCENTRE|TFFF", "F_CONFIG|FFTF", "F_DEFPERFIL|FFTF", "F_INFOAUTO|TFFF",
                  "F_JURIDICANAC|TFFF", "F_PENDENCIAFIN|TFFF", "F_PERFIL|FTTT", "F_TCONFIRMA|TFFF",
                  "F_USUARIO|FTTT"}));
    EXPECT_EQ(consulta("SELECT DESCRICAO FROM TELAS WHERE TELA = 'F_PENDENCIAFIN'"),
              std::vector<std::string>{"Consulta Pendência Financeira"});
}

// Selecting from this view has a side effect: the same query gives 1 and then 2. The expected
// numbers hold because nothing has read the view before in this database.
TEST_F(Esquema, VisaoDeCodigosAvancaAGeradora) {
    EXPECT_EQ(consulta("SELECT COD_CONSULTA FROM V_COD_CONSULTA"), std::vector<std::string>{"1"});
    EXPECT_EQ(consulta("SELECT COD_CONSULTA FROM V_COD_CONSULTA"), std::vector<std::string>{"2"});
}

TEST(EsquemaBanco, CriaOArquivoComoInstaladoERecusaUmExistente) {
    // Declared first, so destroyed last, after both connections that use a file in its folder.
    db::teste::BancoTemporario base;   // only for its temporary folder
    db::Conexao conexao;
    conexao.define_nome((base.pasta() / "Novo.gdb").string());
    conexao.define_parametros({"user_name=SYSDBA"});
    esquema::cria_banco_instalado(conexao, {"/x", {2024, 1, 2}});
    // One profile times the 13 installed screens.
    EXPECT_EQ(linhas(conexao.transacao(), "SELECT COUNT(*) FROM TELAPERFIL"), std::vector<std::string>{"13"});
    // Detached so that the second connection meets just the file left behind, which creation must
    // refuse.
    conexao.desconecta();

    db::Conexao outra;
    outra.define_nome((base.pasta() / "Novo.gdb").string());
    outra.define_parametros({"user_name=SYSDBA"});
    EXPECT_THROW(esquema::cria_banco_instalado(outra, {"/x", {2024, 1, 2}}), db::ErroBanco);
}

}  // namespace
