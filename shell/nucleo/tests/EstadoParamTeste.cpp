#include <gtest/gtest.h>

#include "AmbienteZelvo.h"
#include "shell/nucleo/DM_global.h"

namespace {

class EstadoParam : public ::testing::Test {
protected:
    void SetUp() override { amb.conecta(dm.IB_sorvaneconsulta); }
    void carrega() {
        dm.qr_param.abre(dm.IBT_sorvaneconsulta());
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
    EXPECT_EQ(e.v_forma_acesso, "1");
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

TEST_F(EstadoParam, CamposDaLinhaPorNomeSemDiferencaDeCaixa) {
    amb.define_param("CONSULTA_PARAMETRIZADA", "T");
    carrega();
    EXPECT_EQ(dm.qr_param.texto("consulta_parametrizada"), "T");
    EXPECT_EQ(dm.qr_param.texto("COLUNA_QUE_NAO_EXISTE"), "");
    EXPECT_EQ(dm.qr_param.data("DT_VERSAO").has_value(), true);
}

TEST_F(EstadoParam, EncerraFechaTudoEDesconecta) {
    carrega();
    dm.Encerra();
    EXPECT_FALSE(dm.IB_sorvaneconsulta.conectada());
    EXPECT_FALSE(dm.qr_param.aberto());
    EXPECT_FALSE(dm.IB_korvex.conectada());
}

}  // namespace
