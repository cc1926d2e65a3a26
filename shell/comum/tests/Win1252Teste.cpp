/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions: a round trip over all
 * byte values, chosen code points, Portuguese text, and the two treatments of what does not fit,
 * throwing or substituting.
 */
#include "shell/comum/Win1252.h"

#include <gtest/gtest.h>

using namespace quiral;

TEST(Win1252, TodosOsBytesIdaEVolta) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    const std::string utf8 = win1252_para_utf8(todos);
    EXPECT_EQ(utf8_para_win1252(utf8), todos);
}

TEST(Win1252, CodigosConhecidos) {
    struct Caso { unsigned char byte; char32_t codigo; };
    // Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D; they are expected to
    // give the code point of the same number, so the round trip can cover all 256 bytes.
    const Caso casos[] = {
        {0x41, U'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090},  {0x9D, 0x009D}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0xE1, 0x00E1},
        {0xC7, 0x00C7},  {0x96, 0x2013}, {0xFF, 0x00FF}, {0xA0, 0x00A0}};
    for (const auto& c : casos) EXPECT_EQ(win1252_para_codigo(c.byte), c.codigo) << int(c.byte);
}

TEST(Win1252, TextoPortugues) {
    EXPECT_EQ(win1252_para_utf8("Usu\xE1rio \x80 a\xE7\xE3o"), "Usuário € ação");
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the d of "dito" is one.
    EXPECT_EQ(utf8_para_win1252("Crédito – “ok”"), "Cr\xE9" "dito \x96 \x93ok\x94");
}

TEST(Win1252, EstritoRecusaOQueNaoCabe) {
    EXPECT_THROW(utf8_para_win1252("日本"), ErroCodificacao);
    EXPECT_THROW(utf8_para_win1252("a\xC3"), ErroCodificacao);        // truncated sequence
    EXPECT_THROW(utf8_para_win1252("\xC0\xAF"), ErroCodificacao);     // overlong form
    EXPECT_THROW(utf8_para_win1252("\xED\xA0\x80"), ErroCodificacao); // surrogate
}

TEST(Win1252, ToleranteSubstitui) {
    // The three bytes of 日 give a single ?, and the stray byte 0xFF gives another.
    EXPECT_EQ(utf8_para_win1252("a日b\xFF" "c", '?'), "a?b?c");
}
