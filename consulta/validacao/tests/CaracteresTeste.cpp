#include "consulta/validacao/Caracteres.h"

#include <gtest/gtest.h>

using namespace validacao;

namespace {

TEST(Caracteres, ContaECopiaPorCaractere) {
    EXPECT_EQ(Conta_caracteres(""), 0u);
    EXPECT_EQ(Conta_caracteres("abc"), 3u);
    EXPECT_EQ(Conta_caracteres("ação€😀"), 6u);
    EXPECT_EQ(Conta_caracteres("a\xC3"), 2u);       // truncated sequence
    EXPECT_EQ(Conta_caracteres("\x80\x80"), 2u);    // stray continuation bytes
    EXPECT_EQ(Conta_caracteres("2\xA0"), 2u);        // never glued to an ASCII character
    EXPECT_EQ(Conta_caracteres("\xC3\xA7\xA7"), 2u);  // one more than the lead byte announces
    EXPECT_EQ(Copia_caracteres("«12»", 1, 2), "12");
    EXPECT_EQ(Copia_caracteres("ação", 2, 5), "ão");
    EXPECT_EQ(Copia_caracteres("abc", 7, 2), "");
}

TEST(Caracteres, AparaBrancosEControles) {
    EXPECT_EQ(Apara(" \t a b \r\n"), "a b");
    EXPECT_EQ(Apara("   "), "");
    EXPECT_EQ(Apara("ã"), "ã");
}

}  // namespace
