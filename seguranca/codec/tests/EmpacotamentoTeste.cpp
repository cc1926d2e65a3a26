// Text packing: standard Base64 bit order over the "+-0-9A-Za-z" alphabet, no padding.
#include "seguranca/codec/EmpacotamentoTexto.h"
#include "seguranca/codec/ErroCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace seguranca;

namespace {

// Rewrites a standard Base64 text (RFC 4648 alphabet) into ours, dropping the '=' padding.
std::string no_nosso_alfabeto(const std::string& base64) {
    // A character's position here is its 6-bit value, which then indexes our alphabet: 'Z' is 25
    // and becomes 'N'. The input must be valid Base64, since find gives npos for anything else.
    const std::string padrao = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texto;
    for (char c : base64)
        if (c != '=') texto += ALFABETO_SENHA[padrao.find(c)];
    return texto;
}

struct Caso {
    std::string bytes;
    std::string base64_padrao;
};

// The inputs of 0 to 6 bytes go through each remainder modulo 3 twice or more, so last groups of
// 1, 2 and 3 bytes are all covered.
TEST(Empacotamento, SegueABase64PadraoSemEnchimento) {
    const Caso casos[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {std::string("\x00\xFF\x10", 3), "AP8Q"}};
    for (const auto& c : casos) {
        const auto texto = no_nosso_alfabeto(c.base64_padrao);
        EXPECT_EQ(empacota(c.bytes), texto) << c.base64_padrao;
        EXPECT_EQ(desempacota(texto), c.bytes) << c.base64_padrao;
    }
}

TEST(Empacotamento, AlfabetoNaOrdemDosValores) {
    EXPECT_EQ(empacota(std::string(3, '\0')), "++++");          // value 0
    // The three bytes are 000001 four times over when read in groups of 6 bits.
    EXPECT_EQ(empacota(std::string("\x04\x10\x41", 3)), "----");  // value 1
    EXPECT_EQ(empacota("\xFF\xFF\xFF"), "zzzz");                 // value 63
    EXPECT_EQ(ALFABETO_SENHA.size(), 64u);
}

TEST(Empacotamento, TodosOsBytesVoltamIguais) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    // Steps of 37 give lengths 0, 37, 74 and so on up to 222, which again vary the remainder
    // modulo 3.
    for (std::size_t n = 0; n <= todos.size(); n += 37)
        EXPECT_EQ(desempacota(empacota(todos.substr(0, n))), todos.substr(0, n));
}

TEST(Empacotamento, UltimoCaractereSozinhoNaoFormaByte) {
    // Five characters carry 30 bits: three whole bytes, with 6 bits left over that are dropped.
    EXPECT_EQ(desempacota("zzzzz"), "\xFF\xFF\xFF");
    EXPECT_EQ(desempacota("z"), "");
}

TEST(Empacotamento, CaractereForaDoAlfabetoEhErro) {
    // '=' is refused even where standard Base64 would allow it as padding. The "ç" arrives as
    // UTF-8 bytes above 0x7F, which also have no value in the table, and the explicit length keeps
    // the zero byte inside the last text.
    const std::string textos[] = {"abc=", "ab/c", "ab c", "ab\nc", "abçd", std::string("a\0b", 3)};
    for (const auto& texto : textos) {
        try {
            desempacota(texto);
            ADD_FAILURE() << texto;
        } catch (const ErroCodec& e) {
            EXPECT_STREQ(e.what(), "Blowfish: Error converting from Base64 - invalid character");
        }
    }
}

}  // namespace
