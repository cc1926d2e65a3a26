/*
 * Tests the permission gate, which turns a profile's TELAPERFIL row for a screen into four rights
 * or a refusal. Verifica_permissao reports a refusal in a message box, whereas ConsultaPermissao
 * stays silent and leaves that to its caller. The message script stands in for the user: boxes are
 * announced beforehand and checked afterwards.
 */
#include <gtest/gtest.h>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"

using nucleo::TDM_global;
using nucleo::ConsultaPermissao;
using nucleo::Verifica_permissao;

using quiral::TipoCaixa;

namespace {

class Portao : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        amb.cria_perfil(7, "CAIXA");
        amb.cria_usuario(20, 7, "MARIA", std::string("X"));
        amb.conecta(dm.IB_sorvaneconsulta);
        // Built after conecta because it works on the connection's transaction, which conecta
        // starts.
        dm.qr_permissao = std::make_unique<ConsultaPermissao>(dm.IBT_sorvaneconsulta());
    }
    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
    quiral::RoteiroInstalado roteiro;
};

struct CasoPortao {
    const char* c;
    const char* i;
    const char* a;
    const char* e;
    bool passa;
};

class PortaoFlags : public Portao, public ::testing::WithParamInterface<CasoPortao> {};

TEST_P(PortaoFlags, UmDireitoTBastaParaPassarENadaAlemDeTContaComoSim) {
    const auto& caso = GetParam();
    amb.concede(7, "F_PENDENCIAFIN", caso.c, caso.i, caso.a, caso.e);
    // The box comes up inside Verifica_permissao, so it has to be announced before the call.
    // Passing cases announce nothing.
    if (!caso.passa)
        roteiro->espera(TipoCaixa::Erro, quiral::titulo_atencao, "Usuário sem permissão para acessar.");

    const auto direitos = Verifica_permissao(*dm.qr_permissao, 7, "F_PENDENCIAFIN");
    EXPECT_EQ(direitos.has_value(), caso.passa);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    // A refusal carries no rights to compare, and dereferencing the empty optional below would be
    // undefined.
    if (!direitos) return;
    EXPECT_EQ(direitos->consulta, std::string(caso.c) == "T");
    EXPECT_EQ(direitos->inclusao, std::string(caso.i) == "T");
    EXPECT_EQ(direitos->alteracao, std::string(caso.a) == "T");
    EXPECT_EQ(direitos->exclusao, std::string(caso.e) == "T");
}

// Three refusals come first: all "F", all NULL (concede stores empty text as NULL), and a
// lower-case "t". Then each right passes alone, and the last case checks that two granted rights
// are not confused with the other two.
INSTANTIATE_TEST_SUITE_P(Flags, PortaoFlags,
                         ::testing::Values(CasoPortao{"F", "F", "F", "F", false},
                                           CasoPortao{"", "", "", "", false},
                                           CasoPortao{"t", "f", "", "F", false},
                                           CasoPortao{"T", "F", "F", "F", true},
                                           CasoPortao{"F", "T", "F", "F", true},
                                           CasoPortao{"F", "F", "T", "F", true},
                                           CasoPortao{"F", "F", "F", "T", true},
                                           CasoPortao{"T", "F", "T", "F", true}));

TEST_F(Portao, SemLinhaRecusaComAMensagem) {
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_atencao, "Usuário sem permissão para acessar.");
    // No row was granted for F_USUARIO, so a missing row must refuse just as a row without any "T"
    // does.
    EXPECT_FALSE(Verifica_permissao(*dm.qr_permissao, 7, "F_USUARIO"));
    EXPECT_TRUE(roteiro->cumprido());
}

TEST_F(Portao, ConsultaSemMensagemNemDireitosEDoPerfilPedido) {
    amb.cria_perfil(8, "GERENTE");
    amb.concede(8, "F_INFOAUTO", "T");   // profile 8 only
    // Profile 7 exists but has no row for this screen, so an answer here would mean the query
    // ignored the profile.
    EXPECT_FALSE(dm.qr_permissao->consulta(7, "F_INFOAUTO").has_value());
    EXPECT_TRUE(dm.qr_permissao->consulta(8, "F_INFOAUTO").has_value());
    EXPECT_TRUE(roteiro->caixas().empty()) << "refusing is the screen's to tell";
}

}  // namespace
