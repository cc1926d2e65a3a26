/*
 * Pins the lookups from a menu caption to a product code, and from a code to its screen and
 * description lines. Captions must match with their surrounding blanks, within the table given.
 */
#include "consulta/entrada/DescricaoProdutos.h"

#include <gtest/gtest.h>

using namespace consulta;

TEST(Produtos, IdentificaPelaLegendaExata) {
    EXPECT_EQ(Identifica_produto("  CCF Bacen  ", produtos_documento), "1");
    EXPECT_EQ(Identifica_produto("  JURÍDICA NACIONAL  ", produtos_documento), "6");
    EXPECT_EQ(Identifica_produto("  CH + FINANCEIRA  ", produtos_cheque), "3");
    // One leading blank instead of two is enough to find nothing.
    EXPECT_EQ(Identifica_produto(" CCF Bacen  ", produtos_documento), std::nullopt);
    EXPECT_EQ(Identifica_produto(legenda_parametrizada, produtos_cheque), std::nullopt);
    EXPECT_EQ(Identifica_produto("  CH + CONFIRMEI  ", produtos_documento), std::nullopt);
    EXPECT_EQ(Tela_do_produto("5"), "F_CONCENTRE");
}

TEST(Produtos, Descricoes) {
    const auto p7 = Descreve_produto("7");
    ASSERT_EQ(p7.size(), 4);
    EXPECT_EQ(p7[0], "");
    EXPECT_EQ(p7[3], "- Até 5 telefones vinculados ao CPF/CNPJ consultado.");
    EXPECT_EQ(Descreve_produto("3").size(), 12);
    EXPECT_EQ(Descreve_produto("6")[4], "  autofalência;");
    // A list holding one empty line, not an empty list.
    EXPECT_EQ(Descreve_produto("8"), QStringList{QString()});
}
