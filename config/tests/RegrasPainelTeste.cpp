/*
 * Checks the rules behind the control panel without opening a screen. The first two tests pass
 * plain text to functions that read the connection list and the modem speed. The others work on
 * the PARAM row of a test installation: they read it, change fields in memory, write it and read
 * it again. One goes through EdicaoParam and checks the columns with its own SELECT; the other
 * sends a full row through Grava_param and Le_param.
 */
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
    // A blank line ends the list, so the second case loses "Provedor B" and the fourth yields
    // nothing. Both \n and \r\n are accepted, and the last line needs no terminator. The last case
    // is in Latin-1, where 0xE3 is ã and 0xE1 is á.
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
    // Ten speeds give positions 0 to 9, so "10" is the first one out of range. "9600" is refused
    // too: it is a speed, not a position.
    EXPECT_EQ(config::Posicao_velocidade("10"), std::nullopt);
    EXPECT_EQ(config::Posicao_velocidade("9600"), std::nullopt);
    EXPECT_EQ(config::Posicao_velocidade(""), std::nullopt);
}

TEST(RegrasPainel, GravaSoAsColunasAlteradas) {
    AmbienteZelvo amb;
    amb.define_param("FORMA_ACESSO", "1");
    amb.define_param("CONEXAO_TCP", "0");   // kept under X.25, though the access mode hides it
    // Gives DTE a value first, so the null found at the end can only come from the edit.
    amb.define_param("DTE", "X1");
    EdicaoParam edicao = EdicaoParam::Le(amb.transacao());
    EXPECT_EQ(edicao.param().FORMA_ACESSO, "1");
    EXPECT_EQ(edicao.param().CONEXAO_TCP, "0");
    EXPECT_FALSE(edicao.editando());

    edicao.define(&db::Param::HOST, "10.0.0.9");
    // The amount is held in cents: 123456 is 1234.56.
    edicao.define(&db::Param::VR_LIMITE_BACEN, db::Centavos{123456});
    // An empty text is stored as null, not as an empty string.
    edicao.define(&db::Param::DTE, "");
    EXPECT_TRUE(edicao.editando());
    edicao.Grava(amb.transacao());
    EXPECT_FALSE(edicao.editando());

    db::Comando qr(amb.transacao(),
                   "SELECT HOST, VR_LIMITE_BACEN, CONEXAO_TCP, USUARIO, DTE, UTILIZA_LEITORA FROM PARAM");
    qr.executa();
    // The column has a fixed width of 15: the 8 characters typed come back followed by 7 blanks.
    EXPECT_EQ(qr.texto("HOST"), "10.0.0.9       ");
    EXPECT_EQ(qr.centavos("VR_LIMITE_BACEN").valor, 123456);
    EXPECT_EQ(qr.texto("CONEXAO_TCP"), "0");
    EXPECT_TRUE(qr.nulo("USUARIO")) << "an untouched null stays null";
    EXPECT_TRUE(qr.nulo("DTE"));
    EXPECT_EQ(qr.texto("UTILIZA_LEITORA"), "F");
}

// Every field of the typed row reaches its column and comes back: nothing the panel edits is
// folded into another field or left out of the writer.
TEST(ParamTipado, CadaCampoVoltaComoFoiGravado) {
    AmbienteZelvo amb;
    const db::Param lido = db::Le_param(amb.transacao());
    db::Param p = lido;
    // The counter gives each text field its own value, "v1" to "v14", so two columns swapped in
    // the reader or the writer would not compare equal.
    int n = 0;
    for (std::string db::Param::*texto :
         {&db::Param::DIR_IMAGEM, &db::Param::PORTA, &db::Param::USUARIO, &db::Param::SENHA,
          &db::Param::NOME_FANTASIA, &db::Param::PROVEDOR, &db::Param::PORTA_COM, &db::Param::STR_INICIALIZACAO,
          &db::Param::VELOCIDADE, &db::Param::LINHA_EXTERNA, &db::Param::TELEFONE, &db::Param::NIU_1,
          &db::Param::SENHA_NIU_1, &db::Param::DTE})
        p.*texto = "v" + std::to_string(++n);
    p.DIR_TRABALHO = "/srv/novo";   // written with its separator
    p.HOST = "10.0.0.1";
    p.FORMA_ACESSO = "0";
    p.CONEXAO_TCP = "0";
    p.TIPO_DISCAGEM = "1";
    p.UTILIZA_LEITORA = p.EXIGE_USUARIO_SENHA = p.OCULTA_SENHA = p.CONSULTA_PARAMETRIZADA = true;
    p.VR_LIMITE_BACEN = db::Centavos{12345};
    p.VR_LIMITE_CONFIRMEI = db::Centavos{999999999999999};
    p.MARGEM_INFERIOR = 7;
    p.MARGEM_SUPERIOR = std::nullopt;
    p.DT_VERSAO = db::Data{2026, 2, 28};
    // The dates differ from one another for the same reason as the texts.
    p.DT_APLICATIVO1 = db::Data{2026, 1, 1};
    p.DT_APLICATIVO2 = db::Data{2026, 1, 2};
    p.DT_DLL = db::Data{2026, 1, 3};
    p.DT_IMAGEM = db::Data{2026, 1, 4};
    db::Grava_param(amb.transacao(), lido, p);
    amb.transacao().commit_retaining();

    const db::Param relido = db::Le_param(amb.transacao());
    // Brings the expected row in line with what reading yields: the separator added to the folder,
    // and the two fields that must follow from the access mode "0" set above.
    p.DIR_TRABALHO = "/srv/novo/";
    p.forma_acesso = db::FormaAcesso::Discada;
    p.x25_declarado = false;
    EXPECT_TRUE(relido == p);
    // These repeat a few fields one by one, so they do not depend on what the row's own comparison
    // covers.
    EXPECT_EQ(relido.DIR_TRABALHO, "/srv/novo/");
    EXPECT_EQ(relido.CONEXAO_TCP, "0");
    EXPECT_EQ(relido.VR_LIMITE_CONFIRMEI, db::Centavos{999999999999999});
    EXPECT_EQ(relido.DT_DLL, (db::Data{2026, 1, 3}));
    EXPECT_EQ(relido.MARGEM_SUPERIOR, std::nullopt);
}

}  // namespace
