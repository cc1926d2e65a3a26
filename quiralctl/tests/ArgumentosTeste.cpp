/*
 * Checks the command-line parser, built from a word list, the options that take a value and the
 * switches that take none. One accepted line is read back through the accessors, bad ones must
 * throw from the constructor, and the number of positionals is checked by a separate call after
 * parsing.
 */
#include "quiralctl/Argumentos.h"

#include <gtest/gtest.h>

namespace {

using quiralctl::Argumentos;
using quiralctl::ErroUso;
using V = std::vector<std::string>;

TEST(Argumentos, OpcoesChavesEPosicionais) {
    // A bare "--" ends the options, so "--nao-e-opcao" comes out as a positional instead of being
    // refused as unknown.
    const Argumentos a(V{"X", "--produto", "3", "--stdin", "Y", "--pasta=/p", "--", "--nao-e-opcao"},
                       {"produto", "pasta"}, {"stdin"});
    EXPECT_FALSE(a.ajuda());
    EXPECT_EQ(a.valor("produto"), "3");
    EXPECT_EQ(a.valor("pasta"), "/p");
    EXPECT_EQ(a.valor("outra"), std::nullopt);
    EXPECT_TRUE(a.chave("stdin"));
    EXPECT_EQ(a.posicionais(), (V{"X", "Y", "--nao-e-opcao"}));
    EXPECT_TRUE(Argumentos(V{"a", "--help"}, {}).ajuda());
}

struct Erro {
    const char* nome;
    V argumentos;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Erro& e, std::ostream* s) { *s << e.nome; }

class ArgumentosRecusados : public testing::TestWithParam<Erro> {};

TEST_P(ArgumentosRecusados, DaoErroDeUso) {
    EXPECT_THROW(Argumentos(GetParam().argumentos, {"produto"}, {"stdin"}), ErroUso);
}

INSTANTIATE_TEST_SUITE_P(Casos, ArgumentosRecusados, testing::Values(
    Erro{"opcao_desconhecida", {"--xyz"}},
    Erro{"valor_faltando", {"--produto"}},
    Erro{"chave_com_valor", {"--stdin=1"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Argumentos, QuantidadeDePosicionais) {
    const Argumentos dois(V{"a", "b"}, {});
    // Both bounds are inclusive: two positionals pass 0 to 2.
    EXPECT_NO_THROW(dois.exige_posicionais(0, 2));
    EXPECT_THROW(dois.exige_posicionais(0, 1), ErroUso);
    EXPECT_THROW(dois.exige_posicionais(3, 3), ErroUso);
}

}  // namespace
