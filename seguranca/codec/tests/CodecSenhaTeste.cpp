// The stored password encoding: lengths, known answers, round trips and decoding errors.
#include "seguranca/codec/CifraBlowfish.h"
#include "seguranca/codec/CodecSenha.h"
#include "seguranca/codec/EmpacotamentoTexto.h"

#include <gtest/gtest.h>

#include <string>

using namespace seguranca;

namespace {

const std::string CHAVE = "qwertyuiopa";  // 11 lower-case letters, like installed keys

// Sizes step up at each multiple of 8, where padding adds a block: 7 characters make 8 bytes and
// 11 characters of text, 8 make 16 bytes and 22. Each length is checked against both the real
// encoding and the formula, so the two cannot drift apart.
TEST(CodecSenha, TamanhosGravados) {
    struct Faixa { std::size_t de, ate, tamanho; };
    const Faixa faixas[] = {{1, 7, 11}, {8, 15, 22}, {16, 23, 32}, {24, 31, 43}, {32, 39, 54}, {40, 40, 64}};
    for (const auto& f : faixas)
        for (std::size_t n = f.de; n <= f.ate; ++n) {
            EXPECT_EQ(codifica_senha(std::string(n, 'S'), CHAVE).size(), f.tamanho) << n;
            EXPECT_EQ(tamanho_codificado(n), f.tamanho) << n;
        }
    // Ties the limit to the 60-character column: 39 characters fit and 40 do not.
    EXPECT_LE(tamanho_codificado(MAXIMO_CARACTERES_SENHA), 60u);
    EXPECT_GT(tamanho_codificado(MAXIMO_CARACTERES_SENHA + 1), 60u);
}

TEST(CodecSenha, OitoCaracteresGanhamUmBlocoInteiroDeEnchimento) {
    const auto texto = codifica_senha("ABCDEFGH", CHAVE);
    ASSERT_EQ(texto.size(), 22u);
    // Deciphers without decodifica_bytes, which would strip the padding this test wants to see.
    const auto claro = CifraBlowfish(CHAVE).decifra(desempacota(texto));
    EXPECT_EQ(claro, "ABCDEFGH" + std::string(8, '\x08'));
}

// Answers computed outside this code (another Blowfish implementation, standard Base64
// rewritten into the password alphabet).
TEST(CodecSenha, RespostasConhecidas) {
    struct Caso { std::string chave, senha, texto; };
    // The case with "Á" pins the code page: the letter must be enciphered as one Windows-1252
    // byte, and its two UTF-8 bytes would give another text.
    const Caso casos[] = {{"qwertyuiopa", "SENHA", "Rbl-shT78EE"},
                          {"qwertyuiopa", "SENHA123", "8BT+FbceRriPjdPXTmUd1U"},
                          {"qwertyuiopa", "SENHÁ", "XvY3HbiOTLg"},
                          {"qwertyuiopa", "", "avuKsrwc8Es"},
                          {"abcdefghijklmnop", "SENHA", "Ma1OJV0mj36"},
                          {"abcdefghijklmnop", "SENHA123", "i2llq6PnKWXV9sYSh81jQk"}};
    for (const auto& c : casos) {
        EXPECT_EQ(codifica_senha(c.senha, c.chave), c.texto) << c.senha;
        EXPECT_EQ(decodifica_senha(c.texto, c.chave), c.senha) << c.texto;
    }
}

TEST(CodecSenha, IdaEVolta) {
    // The lengths 7, 8 and 9 surround a block boundary, the trailing space must survive, and "€Ÿ…"
    // come from the range where the code page differs from Latin-1. The 64-character case shows
    // that the codec itself does not enforce MAXIMO_CARACTERES_SENHA. The last one has an inner
    // zero byte, hence the explicit length.
    const std::string senhas[] = {"", "A", "abc", "1234567", "12345678", "123456789",
                                  "Senha Com Espaços ", "ÇÃÕ€Ÿ…", std::string(39, 'z'),
                                  std::string(64, 'x'), std::string("A\0B", 3)};
    for (const std::string& chave : {std::string("k"), CHAVE, std::string(56, '\x7F'), std::string("chaveçã")})
        for (const auto& s : senhas) EXPECT_EQ(decodifica_senha(codifica_senha(s, chave), chave), s);
}

TEST(CodecSenha, DeterministicaEPresaAChave) {
    EXPECT_EQ(codifica_senha("SENHA", CHAVE), codifica_senha("SENHA", CHAVE));
    EXPECT_NE(codifica_senha("SENHA", CHAVE), codifica_senha("SENHA", "qwertyuiopb"));
    EXPECT_NE(codifica_senha("SENHA", CHAVE), codifica_senha("senha", CHAVE));
    // A wrong key is not reported as such: the padding rule accepts any last byte, so decoding
    // returns some other text.
    EXPECT_NE(decodifica_senha(codifica_senha("SENHA", CHAVE), "outrachave1"), "SENHA");
}

TEST(CodecSenha, ErrosDeDecodificacao) {
    struct Caso { std::string texto, mensagem; };
    const std::string invalido = "Blowfish: Error converting from Base64 - invalid character";
    const std::string curto = "Blowfish: Input not valid - too short";
    // Unpacking runs before the length check, so a bad character is reported even where the text
    // is also too short, as with "!". "Rbl" is valid but holds only 18 bits, or 2 bytes.
    const Caso casos[] = {{"", curto},
                          {"Rbl-shT78E", curto},  // 10 characters: 7 bytes
                          {"Rbl", curto},
                          {"Rbl-shT78E=", invalido},
                          {"Rbl-shT78E E", invalido},
                          {"Rbl-shT78Eé", invalido},
                          {"!", invalido}};
    for (const auto& c : casos) {
        try {
            decodifica_senha(c.texto, CHAVE);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.texto;
        } catch (const ErroCodec& e) {
            EXPECT_EQ(e.what(), c.mensagem) << c.texto;
        }
    }
}

TEST(CodecSenha, EnchimentoForaDe1a8RemoveUmByte) {
    const CifraBlowfish cifra(CHAVE);
    for (const char ultimo : {'\x00', '\x09', 'Z'}) {
        // Built with the cipher directly, because codifica_bytes always writes a count from 1 to
        // 8. Appending a char keeps the zero byte, so the block has its 8 bytes.
        const auto texto = empacota(cifra.cifra(std::string("ABCDEFG") + ultimo));
        EXPECT_EQ(decodifica_bytes(texto, CHAVE), "ABCDEFG");
    }
}

TEST(CodecSenha, BlocoFinalIncompletoEhIgnorado) {
    // The 11 characters of one block plus 3 make 84 bits, or 10 bytes, of which decoding keeps the
    // first 8.
    const auto texto = codifica_bytes("SENHA", CHAVE) + "zzz";  // 2 stray bytes after the block
    EXPECT_EQ(decodifica_bytes(texto, CHAVE), "SENHA");
}

TEST(CodecSenha, RecusaSenhaEChaveQueNaoSeGravam) {
    // The first password has a character the code page lacks, the second ends in a truncated UTF-8
    // sequence; the remaining cases fail on the key length, in decoding as well.
    EXPECT_THROW(codifica_senha("SENHA\u2713", CHAVE), ErroCodec);
    EXPECT_THROW(codifica_senha("SENHA\xC3", CHAVE), ErroCodec);
    EXPECT_THROW(codifica_senha("SENHA", ""), ErroCodec);
    EXPECT_THROW(codifica_senha("SENHA", std::string(57, 'k')), ErroCodec);
    EXPECT_THROW(decodifica_senha("Rbl-shT78EE", ""), ErroCodec);
}

TEST(CodecSenha, MensagemDeErroNaoMostraAChave) {
    const std::string chave(57, 'q');
    try {
        codifica_senha("SENHA", chave);
        FAIL();
    } catch (const ErroCodec& e) {
        // Searching for 8 characters instead of all 57 also catches a message that quotes only
        // part of the key.
        EXPECT_EQ(std::string(e.what()).find(chave.substr(0, 8)), std::string::npos);
    }
}

}  // namespace
