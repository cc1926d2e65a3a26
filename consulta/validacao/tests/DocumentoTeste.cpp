#include "consulta/validacao/Documento.h"

#include <gtest/gtest.h>

#include <string>

using validacao::Limpa_documento;
using validacao::Valida_documento;

namespace {

struct Caso {
    std::string documento;
    std::string produto;
    bool valido;
};

// Well-known valid numbers: CPF 529.982.247-25, 111.444.777-35, 123.456.789-09;
// CNPJ 11.222.333/0001-81 and 00.000.000/0001-91.
const Caso CASOS[] = {
    {"52998224725", "1", true},
    {"11144477735", "2", true},
    {"12345678909", "1", true},
    {"52998224726", "1", false},      // second digit wrong
    {"52998224715", "1", false},      // first digit wrong
    {"11222333000181", "1", true},
    {"00000000000191", "3", true},
    {"11222333000182", "1", false},
    {"11222333000191", "1", false},
    {"00000000000", "1", true},       // repeated digits are not refused
    {"00000000000000", "1", true},
    {"11111111111", "1", true},
    {"529.982.247-25", "1", false},   // 14 characters with punctuation: taken as a CNPJ
    {"11.222.333/0001-81", "1", false},
    {" 52998224725", "1", false},
    {"52998224725 ", "1", false},
    {" 5299822472", "1", false},      // 11 characters, one a blank
    {"5299822472a", "1", false},
    {"5299822472５", "1", false},      // 11 characters, a full-width digit
    {"", "1", false},
    {"5299822472", "1", false},
    {"529982247250", "1", false},
    {"112223330001810", "1", false},
    {"52998224725", "6", false},      // product 6 takes a CNPJ only
    {"11222333000181", "6", true},
    {"11222333000182", "6", false},
    {"52998224725", "", true},
};

TEST(ValidaDocumento, TabelaDeCasos) {
    for (const auto& c : CASOS)
        EXPECT_EQ(Valida_documento(c.documento, c.produto), c.valido)
            << "'" << c.documento << "' produto " << c.produto;
}

// What an operator pastes, and the text the document rule then checks.
TEST(LimpaDocumento, TiraAPontuacaoDeUmDocumentoColado) {
    struct CasoLimpo {
        std::string colado, limpo;
        bool valido;
    };
    const CasoLimpo casos[] = {
        {"529.982.247-25", "52998224725", true},
        {"11.444.777/0001-61", "11444777000161", true},
        {" 529 982 247 25\t", "52998224725", true},
        {"52998224725", "52998224725", true},
        {"529.982.247-26", "52998224726", false},
        {"529,982,247-25", "529,982,24725", false},     // a comma is not punctuation of a document
        {"529.982.247-2a", "5299822472a", false},
        {"529.982.247_25", "529982247_25", false},
        {"5299822472５", "5299822472５", false},       // full-width digit kept, then refused
        {"-", "-", false},                              // no digit: left as typed, refused
        {"./-", "./-", false},
        {"", "", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Limpa_documento(c.colado), c.limpo) << "'" << c.colado << "'";
        EXPECT_EQ(Valida_documento(Limpa_documento(c.colado), "1"), c.valido) << "'" << c.colado << "'";
    }
}

}  // namespace
