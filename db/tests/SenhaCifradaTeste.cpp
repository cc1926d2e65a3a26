/*
 * Checks how a password is encrypted for storage and read back, with a site key and a column name
 * as inputs to both steps. The first tests cover the round trip and values that were never
 * encrypted. The parameterised one spoils one input at a time and looks for the matching reason in
 * the ErroBanco text.
 */
#include "db/SenhaCifrada.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace db {
namespace {

// Made anew on each run, and shared by the tests and the Recusa cases below.
const std::string chave = nova_chave_site();

TEST(SenhaCifrada, VoltaAoTextoClaroComAMesmaChaveEColuna) {
    EXPECT_TRUE(std::regex_match(chave, std::regex("[0-9a-f]{64}")));
    EXPECT_NE(nova_chave_site(), chave);
    // A quote, a space, multi-byte letters and a 60-character value, the longest here to be held
    // against the column size.
    for (const std::string& clara : std::vector<std::string>{"demo", "s'1 com espaço", "çãé€", std::string(60, 'x')}) {
        const std::string guardada = cifra_senha(chave, "LOGIN.SENHA", clara);
        EXPECT_TRUE(senha_cifrada(guardada));
        EXPECT_EQ(guardada.find(clara), std::string::npos) << guardada;
        EXPECT_LE(guardada.size(), size_t(tamanho_coluna_senha_cifrada)) << clara;
        EXPECT_EQ(decifra_senha(chave, "LOGIN.SENHA", guardada), clara);
        // A fresh nonce every time: equal passwords do not show as equal values.
        EXPECT_NE(cifra_senha(chave, "LOGIN.SENHA", clara), guardada);
    }
}

// A stored value that is not encrypted comes back unchanged, with or without a key.
TEST(SenhaCifrada, ValorClaroDeAntesDaChaveSeLeComoEsta) {
    EXPECT_EQ(decifra_senha(chave, "PARAM.SENHA", "antiga"), "antiga");
    EXPECT_EQ(decifra_senha("", "PARAM.SENHA", "antiga"), "antiga");
    EXPECT_EQ(decifra_senha(chave, "PARAM.SENHA", ""), "");
}

// The reader's side of a case; writing uses chave and PARAM.SENHA throughout.
struct Recusa {
    const char* nome;
    std::string chave_leitura;
    std::string coluna_leitura;
    bool altera;
    const char* trecho;
};

class SenhaRecusada : public testing::TestWithParam<Recusa> {};

TEST_P(SenhaRecusada, DizOMotivoSemDevolverLixo) {
    const Recusa& caso = GetParam();
    std::string guardada = cifra_senha(chave, "PARAM.SENHA", "demo");
    // The middle character is sure to change: 'A' becomes 'B', and anything else becomes 'A'.
    if (caso.altera) guardada[guardada.size() / 2] = guardada[guardada.size() / 2] == 'A' ? 'B' : 'A';
    try {
        decifra_senha(caso.chave_leitura, caso.coluna_leitura, guardada);
        ADD_FAILURE() << "decrypted";
    } catch (const ErroBanco& e) {
        EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SenhaRecusada, testing::Values(
    Recusa{"sem_chave", "", "PARAM.SENHA", false, "esta estação não tem a chave do site"},
    Recusa{"outra_chave", nova_chave_site(), "PARAM.SENHA", false, "não confere com a chave do site"},
    Recusa{"outra_coluna", chave, "LOGIN.SENHA", false, "não confere com a chave do site"},
    Recusa{"alterada", chave, "PARAM.SENHA", true, "não confere com a chave do site"},
    Recusa{"chave_malformada", "xyz", "PARAM.SENHA", false, "64 dígitos hexadecimais"}),
    [](const auto& parametro) { return std::string(parametro.param.nome); });

}  // namespace
}  // namespace db
