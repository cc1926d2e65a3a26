/*
 * Checks the digit computed from a cheque number's first six digits, and the empty result for
 * input that is too short or not all ASCII digits.
 */
#include "consulta/validacao/DigitoC3.h"

#include <gtest/gtest.h>

#include <string>

using validacao::Digito_c3;

namespace {

TEST(DigitoC3, TabelaDeCasos) {
    // The weights run 7,6,5,4,3,2 from the left: "100000" sums 7, and 11 - 7 = 4.
    const std::pair<std::string, std::string> casos[] = {
        {"000123", "6"},   // 4 + 6 + 6 = 16, 16 mod 11 = 5, 11 - 5 = 6
        {"987654", "5"},   // 193 mod 11 = 6
        {"000001", "9"},
        {"100000", "4"},
        {"000000", "0"},   // r = 0: d = 11 gives 0
        {"000300", "0"},   // r = 1: d = 10 gives 0
        {"1234567", "0"},  // only the first six count
        {"", ""},
        {"12345", ""},
        {"12a456", ""},
        {" 00123", ""},
        {"12345 ", ""},
        {"１２３４５６", ""},
    };
    for (const auto& [numero, digito] : casos) EXPECT_EQ(Digito_c3(numero), digito) << numero;
}

}  // namespace
