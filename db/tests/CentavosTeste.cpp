/*
 * Checks money kept as whole centavos, in both directions. Tables of texts go through Le_centavos,
 * which answers with a value or with the Portuguese sentence refusing the text, and numbers go
 * through Formata_centavos, which writes them in pt_BR form. The last two tests join the pieces: a
 * formatted amount has to read back as the same number, and an amount read from text has to
 * survive a NUMERIC(15,2) column of a temporary database.
 */
#include "db/Centavos.h"

#include "db/tests/apoio/BancoTemporario.h"

#include <gtest/gtest.h>

namespace db {
namespace {

struct Valido {
    const char* texto;
    // The amount times 100, so "1.234,56" is 123456 and the comparison is exact, with no floating
    // point involved.
    int64_t centavos;
};

TEST(Centavos, FormasAceitas) {
    // Several dots, each followed by three digits, are thousands even without a comma: "1.234.567"
    // gives 123456700. A single dot followed by three digits is refused instead, as the table of
    // refusals below shows.
    const Valido casos[] = {
        // pt_BR, with and without thousands dots, with "R$"
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"R$ 1.234,56", 123456},
        {"R$1.234,56", 123456},
        {"r$ 10,00", 1000},
        {"R$\xC2\xA0" "1.234,56", 123456},   // no-break space, as some formatters write it
        {"  0,29  ", 29},
        {"1.234,5", 123450},
        {"1.234.567,89", 123456789},
        {"1.234.567", 123456700},
        {"100", 10000},
        {"0", 0},
        {",5", 50},
        {"7,", 700},
        {"007,05", 705},
        // a dot followed by one or two digits: a spreadsheet's decimal point
        {"1234.56", 123456},
        {"1.5", 150},
        {"0.05", 5},
        {"12345.6", 1234560},
        // negative: read as such, refused later by the field rules
        {"-1,00", -100},
        {"-R$ 1.234,56", -123456},
        {"R$ -0,01", -1},
        {"-1234.5", -123450},
        // the limits of NUMERIC(15,2)
        {"9.999.999.999.999,99", 999999999999999},
        {"9999999999999,99", 999999999999999},
        {"-9999999999999,99", -999999999999999},
        {"0009999999999999,99", 999999999999999},
    };
    for (const auto& c : casos) {
        const LeituraCentavos l = Le_centavos(c.texto);
        EXPECT_TRUE(l.valida()) << c.texto << ": " << l.recusa;
        // Compared without dereferencing, so a refused text is reported as a mismatch and the loop
        // goes on to the next row.
        EXPECT_EQ(l.valor, Centavos{c.centavos}) << c.texto;
    }
}

// Blank text is a third outcome: valida() holds and yet there is no valor, so a caller has to test
// valor itself before using it.
TEST(Centavos, TextoVazioNaoEValor) {
    for (const char* texto : {"", "   ", "\t"}) {
        const LeituraCentavos l = Le_centavos(texto);
        EXPECT_TRUE(l.valida()) << texto;
        EXPECT_FALSE(l.valor) << texto;
    }
}

struct Recusado {
    const char* texto;
    // The complete sentence, matched by equality. It quotes the text as typed, "R$" included,
    // while the spelling it suggests leaves the "R$" out.
    const char* recusa;
};

TEST(Centavos, RecusaComAFraseDoMotivo) {
    // Three digits after a single dot are ambiguous only when one to three digits come before it.
    // "1.234" may be thousands or decimals, but "1234.567" cannot be grouped thousands, so it is
    // refused for having too many decimals.
    const Recusado casos[] = {
        // ambiguous: thousands or three decimals
        {"1.234", "'1.234' é ambíguo: o ponto pode separar os milhares ou os centavos. Escreva 1.234,00 ou use a "
                  "vírgula para os centavos."},
        {"R$ 12.500", "'R$ 12.500' é ambíguo: o ponto pode separar os milhares ou os centavos. Escreva 12.500,00 ou "
                      "use a vírgula para os centavos."},
        {"-0.500", "'-0.500' é ambíguo: o ponto pode separar os milhares ou os centavos. Escreva -0.500,00 ou use a "
                   "vírgula para os centavos."},
        // whole centavos only: nothing is rounded
        {"1,234", "'1,234' tem mais de duas casas decimais."},
        {"1234.567", "'1234.567' tem mais de duas casas decimais."},
        {"0,001", "'0,001' tem mais de duas casas decimais."},
        {"1.2345", "'1.2345' tem mais de duas casas decimais."},
        // beyond NUMERIC(15,2)
        {"10000000000000", "'10000000000000' passa do maior valor aceito (9.999.999.999.999,99)."},
        {"10.000.000.000.000,00", "'10.000.000.000.000,00' passa do maior valor aceito (9.999.999.999.999,99)."},
        {"-99999999999999999999999", "'-99999999999999999999999' passa do maior valor aceito (9.999.999.999.999,99)."},
        // malformed: every one was once read with its dots dropped
        {".5", "'.5' não é um valor válido."},
        {"1..5", "'1..5' não é um valor válido."},
        {"1.2.3.4", "'1.2.3.4' não é um valor válido."},
        {"1.", "'1.' não é um valor válido."},
        {"1.23,4", "'1.23,4' não é um valor válido."},
        {"1234.567,00", "'1234.567,00' não é um valor válido."},
        {"1,234.56", "'1,234.56' não é um valor válido."},
        {"1,2,3", "'1,2,3' não é um valor válido."},
        {",", "',' não é um valor válido."},
        {"abc", "'abc' não é um valor válido."},
        {"1 234,56", "'1 234,56' não é um valor válido."},
        {"12a", "'12a' não é um valor válido."},
        {"1-", "'1-' não é um valor válido."},
        {"--1", "'--1' não é um valor válido."},
        {"+1", "'+1' não é um valor válido."},
        {"R$", "'R$' não é um valor válido."},
        {"-", "'-' não é um valor válido."},
        {"1e3", "'1e3' não é um valor válido."},
        {"1.000.00", "'1.000.00' não é um valor válido."},
        {"0x10", "'0x10' não é um valor válido."},
    };
    for (const auto& c : casos) {
        const LeituraCentavos l = Le_centavos(c.texto);
        EXPECT_EQ(l.recusa, c.recusa) << c.texto;
        // A refusal must carry no number, or a caller looking only at valor would take it.
        EXPECT_FALSE(l.valor) << c.texto;
    }
}

TEST(Centavos, RecusaNaoRepeteUmaLinhaInteira) {
    // The final "x" makes the text malformed, so it gets that refusal and not the one about the
    // largest value. Of its 5001 characters the sentence quotes 40, then "...".
    const std::string longa(5000, '9');
    const LeituraCentavos l = Le_centavos(longa + "x");
    EXPECT_EQ(l.recusa, "'" + std::string(40, '9') + "...' não é um valor válido.");
}

TEST(Centavos, FormataComMilharesEDuasCasas) {
    // The awkward cases are -5, whose whole part is zero and cannot carry the sign, and INT64_MIN,
    // whose positive counterpart does not fit in int64_t.
    const std::pair<int64_t, const char*> casos[] = {
        {0, "0,00"},          {29, "0,29"},          {-5, "-0,05"},
        {100, "1,00"},        {123457, "1.234,57"},  {-123456789, "-1.234.567,89"},
        {100000, "1.000,00"}, {99999, "999,99"},     {999999999999999, "9.999.999.999.999,99"},
        {INT64_MIN, "-92.233.720.368.547.758,08"},
    };
    for (const auto& [c, texto] : casos) EXPECT_EQ(Formata_centavos(Centavos{c}), texto) << c;
}

// Works because the formatter writes the two decimals even when they are zero: 100000 becomes
// "1.000,00", whereas "1.000" would be refused as ambiguous.
TEST(Centavos, OFormatadoSeLeDeVolta) {
    for (int64_t c : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{123456}, int64_t{100000}, int64_t{-99999900},
                      maior_valor.valor, -maior_valor.valor}) {
        const std::string texto = Formata_centavos(Centavos{c});
        EXPECT_EQ(Le_centavos(texto).valor, Centavos{c}) << texto;
        // For a negative amount this puts the sign after the symbol: -1 is read from "R$ -0,01".
        EXPECT_EQ(Le_centavos("R$ " + texto).valor, Centavos{c}) << texto;
    }
}

// Every accepted text reaches NUMERIC(15,2) and comes back the same, the limits included.
TEST(Centavos, LidoGravadoERelidoIgual) {
    teste::BancoTemporario banco;
    banco.executa("CREATE TABLE T (N INTEGER, VALOR NUMERIC(15,2))");
    const char* textos[] = {"1234.56", "1.5", "9.999.999.999.999,99", "-9999999999999,99", "0,01"};
    Comando ins(banco.transacao(), "INSERT INTO T (N, VALOR) VALUES (:N, :VALOR)");
    for (int32_t i = 0; i < int32_t(std::size(textos)); ++i) {
        ins.define("N", i);
        // Dereferenced unchecked, so a text added to the list must be one that Le_centavos accepts
        // and that is not blank.
        ins.define("VALOR", *Le_centavos(textos[i]).valor);
        ins.executa();
    }
    // Reads in the transaction that inserted, so no commit is needed. ORDER BY N returns the rows
    // in the order of `textos`, which the loop below relies on to pair them.
    Comando sel(banco.transacao(), "SELECT VALOR FROM T ORDER BY N");
    sel.abre();
    for (const char* texto : textos) {
        ASSERT_TRUE(sel.proximo());
        EXPECT_EQ(sel.centavos("VALOR"), *Le_centavos(texto).valor) << texto;
    }
}

}  // namespace
}  // namespace db
