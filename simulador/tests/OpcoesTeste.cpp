/*
 * Tests the command-line reader: good lines are compared field by field, bad ones must throw
 * std::invalid_argument, and names it does not know are offered with their value to a callback.
 */
#include <gtest/gtest.h>

#include "simulador/Opcoes.h"

using namespace simulador;

TEST(Opcoes, LinhaDeComando) {
    Opcoes o = le_opcoes({"--porta", "8080", "--host", "0.0.0.0", "--atraso", "150", "--falha", "queda", "--modem"});
    EXPECT_EQ(o.porta, 8080);
    EXPECT_EQ(o.host, "0.0.0.0");
    EXPECT_EQ(o.regras.atraso, std::chrono::milliseconds(150));
    EXPECT_EQ(o.regras.falha_geral, Falha::Queda);
    EXPECT_TRUE(o.modem);
    // An empty line yields the defaults, which include the standard faults by document.
    Opcoes padrao = le_opcoes({});
    EXPECT_EQ(padrao.porta, 0);
    EXPECT_EQ(padrao.host, "127.0.0.1");
    EXPECT_EQ(padrao.regras.por_documento.count("22222222222"), 1u);
    EXPECT_TRUE(le_opcoes({"--certificado", "c.pem", "--chave", "k.pem"}).certificado == "c.pem");
}

TEST(Opcoes, RecusaLinhaRuim) {
    // Covers missing and malformed values, ports outside the range, unknown names, an unreadable
    // rules file, and a certificate or key given without the other.
    const std::vector<std::vector<std::string>> ruins = {
        {"--porta"}, {"--porta", "x"}, {"--porta", "70000"}, {"--porta", "-1"}, {"--atraso", "1s"},
        {"--falha", "explode"}, {"--certificado", "c.pem"}, {"--chave", "k.pem"}, {"--desconhecida"},
        {"--regras", "/nao/existe"}};
    for (const auto& r : ruins) EXPECT_THROW(le_opcoes(r), std::invalid_argument) << r[0];
}

TEST(Opcoes, OpcoesDeOutraParteComValor) {
    std::vector<std::pair<std::string, std::string>> vistas;
    auto outra = [&](std::string_view nome, std::string_view valor) {
        // Returning false disowns the name, and le_opcoes then refuses it, as "--nui" shows below.
        if (nome != "--dte") return false;
        vistas.emplace_back(nome, valor);
        return true;
    };
    Opcoes o = le_opcoes({"--modem", "--dte", "1234", "--porta", "9"}, outra);
    EXPECT_TRUE(o.modem);
    // The port after "--dte 1234" is still read, so the callback's option used up exactly its name
    // and value.
    EXPECT_EQ(o.porta, 9);
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].second, "1234");
    EXPECT_THROW(le_opcoes({"--nui", "x"}, outra), std::invalid_argument);
    EXPECT_THROW(le_opcoes({"--dte"}, outra), std::invalid_argument);
}
