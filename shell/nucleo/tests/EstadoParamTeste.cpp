#include <gtest/gtest.h>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/DM_global.h"

using nucleo::TDM_global;

namespace {

class EstadoParam : public ::testing::Test {
protected:
    void SetUp() override { amb.conecta(dm.IB_sorvaneconsulta); }
    void carrega() {
        dm.Le_param();
        dm.Carrega_estado_param();
    }
    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
};

TEST_F(EstadoParam, CopiaOsAjustesDoBureauDaLinhaDeParametros) {
    amb.define_param("HOST", "10.1.2.3");
    amb.define_param("PORTA", "9100");
    amb.define_param("FORMA_ACESSO", "1");
    amb.define_param("USUARIO", "11500");
    amb.define_param("SENHA", " segredo ");
    amb.define_param("DIR_TRABALHO", "/srv/quiral/");
    amb.define_param("EXIGE_USUARIO_SENHA", "T");
    amb.define_param("OCULTA_SENHA", "T");
    carrega();
    const auto& e = dm.estado;
    EXPECT_EQ(e.v_host, "10.1.2.3") << "CHAR(15) padding is dropped";
    EXPECT_EQ(e.v_porta, "9100");
    EXPECT_EQ(e.v_forma_acesso, db::FormaAcesso::X25);
    EXPECT_EQ(e.v_usuario, "11500");
    EXPECT_EQ(e.v_senha, " segredo ") << "the bureau password is kept as typed";
    EXPECT_EQ(e.v_dir_trabalho, "/srv/quiral/");
    EXPECT_TRUE(e.v_exige_usuario_senha);
    EXPECT_TRUE(e.v_oculta_senha);
}

TEST_F(EstadoParam, SoUmTMaiusculoExatoLigaUmaFlag) {
    for (const char* valor : {"t", "F", "", " "}) {
        if (*valor) amb.define_param("EXIGE_USUARIO_SENHA", valor);
        else amb.executa("UPDATE PARAM SET EXIGE_USUARIO_SENHA = NULL");
        amb.define_param("OCULTA_SENHA", "t");
        carrega();
        EXPECT_FALSE(dm.estado.v_exige_usuario_senha) << "EXIGE_USUARIO_SENHA = '" << valor << "'";
        EXPECT_FALSE(dm.estado.v_oculta_senha);
    }
}

TEST_F(EstadoParam, FormaDeAcessoDasDuasColunas) {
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
    EXPECT_EQ(p.VR_LIMITE_BACEN, std::optional<db::Centavos>(db::Centavos{10001}));
    EXPECT_FALSE(p.VR_LIMITE_CONFIRMEI.has_value());
    EXPECT_EQ(p.DT_DLL, (std::optional<db::Data>(db::Data{2008, 1, 31})));
    EXPECT_TRUE(p.DT_VERSAO.has_value());
}

TEST_F(EstadoParam, EncerraGravaOQueEstavaPendente) {
    carrega();
    dm.IBT_sorvaneconsulta().executa_direto("UPDATE PARAM SET NOME_FANTASIA = 'LOJA DO CENTRO'");   // not committed
    dm.Encerra();
    EXPECT_FALSE(dm.IB_sorvaneconsulta.conectada());
    EXPECT_FALSE(dm.qr_param.has_value());
    amb.conecta(dm.IB_sorvaneconsulta);
    EXPECT_EQ(dm.Le_param().NOME_FANTASIA, "LOJA DO CENTRO");
}

}  // namespace
