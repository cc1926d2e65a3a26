/*
 * Checks how the PARAM row turns into typed values and then into a session. Each test writes
 * columns through the environment's own attachment, which commits, and reads them back through the
 * data module's separate connection. The cases cover trimming, flags, access modes, money and
 * dates, and the last one checks that shutting the data module down keeps uncommitted work.
 */
#include <gtest/gtest.h>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/SessaoUsuario.h"

using nucleo::TDM_global;

namespace {

class EstadoParam : public ::testing::Test {
protected:
    void SetUp() override { amb.conecta(dm.IB_sorvaneconsulta); }
    // Reads the row again on each call, so a test can change a column and call this once more to
    // see the effect. Operator 20 with profile 7 is arbitrary and needs no USUARIO row, since
    // Monta_sessao just copies it.
    nucleo::Sessao carrega() { return nucleo::Monta_sessao({20, 7}, dm.Le_param(), amb.pasta().string()); }
    // Must be declared before dm: dm's initialiser asks amb for its folder, and members are
    // destroyed in reverse order, so dm goes while the temporary database still exists.
    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
};

TEST_F(EstadoParam, ASessaoTomaOsAjustesDoBureauDaLinhaDeParametros) {
    amb.define_param("HOST", "10.1.2.3");
    amb.define_param("PORTA", "9100");
    amb.define_param("FORMA_ACESSO", "1");
    amb.define_param("USUARIO", "11500");
    // The spaces on both sides would reveal trimming, which is expected for the padded HOST but
    // not here.
    amb.define_param("SENHA", " segredo ");
    amb.define_param("DIR_TRABALHO", "/srv/quiral/");
    amb.define_param("EXIGE_USUARIO_SENHA", "T");
    amb.define_param("OCULTA_SENHA", "T");
    const nucleo::Sessao s = carrega();
    EXPECT_EQ(s.bureau.host, "10.1.2.3") << "CHAR(15) padding is dropped";
    EXPECT_EQ(s.bureau.porta, "9100");
    EXPECT_EQ(s.param.forma_acesso, db::FormaAcesso::X25);
    EXPECT_EQ(s.bureau.usuario, "11500");
    EXPECT_EQ(s.bureau.senha, " segredo ") << "the bureau password is kept as typed";
    EXPECT_EQ(s.dir_trabalho, "/srv/quiral/");
    EXPECT_TRUE(s.param.EXIGE_USUARIO_SENHA);
    EXPECT_TRUE(s.param.OCULTA_SENHA);
    EXPECT_EQ(s.operador.cod_usuario, 20);
    EXPECT_EQ(s.operador.cod_perfil, 7);
    EXPECT_EQ(s.pasta_instalacao, amb.pasta().string());

    const nucleo::Sessao outra = nucleo::Com_operador_bureau(s, "12000", "abc");
    EXPECT_EQ(outra.bureau.usuario, "12000");
    EXPECT_EQ(outra.bureau.senha, "abc");
    EXPECT_EQ(s.bureau.usuario, "11500") << "the session it came from keeps its operator";
}

TEST_F(EstadoParam, APastaDeTrabalhoTerminaComOSeparadorComoQuerQueTenhaSidoDigitada) {
    // The second value already ends in a slash, which shows that the separator is added at most
    // once.
    for (const char* pasta : {"/srv/quiral", "/srv/quiral/"}) {
        amb.define_param("DIR_TRABALHO", pasta);
        EXPECT_EQ(carrega().dir_trabalho, "/srv/quiral/") << pasta;
    }
}

TEST_F(EstadoParam, SoUmTMaiusculoExatoLigaUmaFlag) {
    for (const char* valor : {"t", "F", "", " "}) {
        // The empty value stands for NULL here, so the loop covers lower case, another letter,
        // NULL and a blank.
        if (*valor) amb.define_param("EXIGE_USUARIO_SENHA", valor);
        else amb.executa("UPDATE PARAM SET EXIGE_USUARIO_SENHA = NULL");
        amb.define_param("OCULTA_SENHA", "t");
        const nucleo::Sessao s = carrega();
        EXPECT_FALSE(s.param.EXIGE_USUARIO_SENHA) << "EXIGE_USUARIO_SENHA = '" << valor << "'";
        EXPECT_FALSE(s.param.OCULTA_SENHA);
    }
}

TEST_F(EstadoParam, FormaDeAcessoDasDuasColunas) {
    // The first two fields are the stored columns. With FORMA_ACESSO "0", CONEXAO_TCP decides
    // between broadband and dial-up; "1" and empty both give X.25 even though CONEXAO_TCP is "1",
    // and x25_declarado tells those two apart.
    struct Caso { const char* forma; const char* conexao; db::FormaAcesso esperada; bool declarado; };
    const Caso casos[] = {
        {"0", "1", db::FormaAcesso::BandaLarga, false},
        {"0", "0", db::FormaAcesso::Discada, false},
        {"1", "1", db::FormaAcesso::X25, true},
        {"", "1", db::FormaAcesso::X25, false},   // an empty mode dials X.25 without Cancela
    };
    for (const auto& c : casos) {
        amb.define_param("FORMA_ACESSO", c.forma);
        amb.define_param("CONEXAO_TCP", c.conexao);
        const db::Param& p = dm.Le_param();
        EXPECT_EQ(p.forma_acesso, c.esperada) << c.forma << c.conexao;
        EXPECT_EQ(p.x25_declarado, c.declarado) << c.forma << c.conexao;
    }
}

TEST_F(EstadoParam, LinhaTipadaApararTextosCentavosEDatas) {
    amb.define_param("TIPO_DISCAGEM", "1");   // CHAR(6) comes back as "1     "
    amb.define_param("HOST", "10.0.0.9");
    amb.define_param("PORTA_COM", " 2 ");   // VARCHAR: kept as stored
    amb.define_param("CONSULTA_PARAMETRIZADA", "T");
    amb.define_param("UTILIZA_LEITORA", "t");
    amb.executa("UPDATE PARAM SET VR_LIMITE_BACEN = 100.01, VR_LIMITE_CONFIRMEI = NULL, DT_DLL = '2008-01-31'");
    const db::Param& p = dm.Le_param();
    EXPECT_EQ(p.TIPO_DISCAGEM, "1");
    EXPECT_EQ(p.HOST, "10.0.0.9");
    EXPECT_EQ(p.PORTA_COM, " 2 ");
    EXPECT_TRUE(p.CONSULTA_PARAMETRIZADA);
    EXPECT_FALSE(p.UTILIZA_LEITORA) << "only an exact T counts";
    // Money is compared in whole cents, so 100.01 must arrive as exactly 10001.
    EXPECT_EQ(p.VR_LIMITE_BACEN, std::optional<db::Centavos>(db::Centavos{10001}));
    EXPECT_FALSE(p.VR_LIMITE_CONFIRMEI.has_value());
    EXPECT_EQ(p.DT_DLL, (std::optional<db::Data>(db::Data{2008, 1, 31})));
    EXPECT_TRUE(p.DT_VERSAO.has_value());
}

TEST_F(EstadoParam, EncerraGravaOQueEstavaPendente) {
    dm.Le_param();
    // Goes through the data module's own transaction, unlike amb.executa, which would commit at
    // once and leave nothing pending for Encerra.
    dm.IBT_sorvaneconsulta().executa_direto("UPDATE PARAM SET NOME_FANTASIA = 'LOJA DO CENTRO'");   // not committed
    dm.Encerra();
    EXPECT_FALSE(dm.IB_sorvaneconsulta.conectada());
    EXPECT_FALSE(dm.qr_param.has_value());
    // A fresh connection is needed: reading the name back through it shows that the update was
    // committed, not merely visible to the transaction that made it.
    amb.conecta(dm.IB_sorvaneconsulta);
    EXPECT_EQ(dm.Le_param().NOME_FANTASIA, "LOJA DO CENTRO");
}

}  // namespace
