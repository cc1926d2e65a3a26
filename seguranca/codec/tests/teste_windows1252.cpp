/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, the round trip of every
 * byte value, and the refusal of text that has no Windows-1252 form.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

using namespace seguranca;

namespace {

TEST(Windows1252, ConverteAcentosEFaixa80a9F) {
    EXPECT_EQ(windows1252_de_utf8("Ação€…Ÿ"), std::string("A\xE7\xE3o\x80\x85\x9F"));
    EXPECT_EQ(utf8_de_windows1252("A\xE7\xE3o\x80\x85\x9F"), "Ação€…Ÿ");
}

TEST(Windows1252, TodoByteIdaEVolta) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    const auto volta = windows1252_de_utf8(utf8_de_windows1252(todos));
    ASSERT_TRUE(volta.has_value());
    EXPECT_EQ(*volta, todos);
}

TEST(Windows1252, RecusaOQueOCodigoNaoTemEUtf8Invalido) {
    // The first four are valid UTF-8 without a Windows-1252 code; the rest are malformed: a cut
    // sequence, a bad continuation, an overlong slash, a surrogate and a stray byte.
    for (const std::string texto : {"\u2713", "\U0001F600", "\u0100", "\u0080",
                                    "\xC3", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xFF"})
        EXPECT_FALSE(windows1252_de_utf8(texto).has_value()) << texto;
}

}  // namespace
