#include "config/RegrasPainel.h"

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

#include <gtest/gtest.h>

namespace {

using config::EdicaoParam;

TEST(RegrasPainel, ConexoesAteAPrimeiraLinhaVazia) {
    struct Caso {
        std::string resposta;
        QStringList nomes;
    };
    const Caso casos[] = {
        {"Provedor A\nProvedor B\n", {"Provedor A", "Provedor B"}},
        {"Provedor A\r\n\r\nProvedor B\r\n", {"Provedor A"}},
        {"", {}},
        {"\nProvedor A", {}},
        {"Conex\xe3o R\xe1pida", {QStringLiteral("Conexão Rápida")}},   // as the link sends it
    };
    for (const auto& c : casos) EXPECT_EQ(config::Conexoes_discadas(c.resposta), c.nomes) << c.resposta;
}

TEST(RegrasPainel, VelocidadeEGuardadaPelaPosicao) {
    ASSERT_EQ(config::Velocidades().size(), 10);
    EXPECT_EQ(config::Velocidades().indexOf("9600"), 5);
    EXPECT_EQ(config::Posicao_velocidade("5"), 5);
    EXPECT_EQ(config::Posicao_velocidade("9"), 9);
    EXPECT_EQ(config::Posicao_velocidade("10"), std::nullopt);
    EXPECT_EQ(config::Posicao_velocidade("9600"), std::nullopt);
    EXPECT_EQ(config::Posicao_velocidade(""), std::nullopt);
}

TEST(RegrasPainel, GravaSoAsColunasAlteradas) {
    AmbienteZelvo amb;
    amb.define_param("FORMA_ACESSO", "1");
    amb.define_param("CONEXAO_TCP", "0");   // kept under X.25, though the access mode hides it
    amb.define_param("DTE", "X1");
    EdicaoParam edicao = EdicaoParam::Le(amb.transacao());
    EXPECT_EQ(edicao.param().FORMA_ACESSO, "1");
    EXPECT_EQ(edicao.param().CONEXAO_TCP, "0");
    EXPECT_FALSE(edicao.editando());

    edicao.define(&db::Param::HOST, "10.0.0.9");
    edicao.define(&db::Param::VR_LIMITE_BACEN, db::Centavos{123456});
    edicao.define(&db::Param::DTE, "");
    EXPECT_TRUE(edicao.editando());
    edicao.Grava(amb.transacao());
    EXPECT_FALSE(edicao.editando());

    db::Comando qr(amb.transacao(),
                   "SELECT HOST, VR_LIMITE_BACEN, CONEXAO_TCP, USUARIO, DTE, UTILIZA_LEITORA FROM PARAM");
    qr.executa();
    EXPECT_EQ(qr.texto("HOST"), "10.0.0.9       ");
    EXPECT_EQ(qr.centavos("VR_LIMITE_BACEN").valor, 123456);
    EXPECT_EQ(qr.texto("CONEXAO_TCP"), "0");
    EXPECT_TRUE(qr.nulo("USUARIO")) << "an untouched null stays null";
    EXPECT_TRUE(qr.nulo("DTE"));
    EXPECT_EQ(qr.texto("UTILIZA_LEITORA"), "F");
}

}  // namespace
