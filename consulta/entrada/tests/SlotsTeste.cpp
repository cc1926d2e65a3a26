/*
 * Compares whole slot arrays, so a value in the wrong place fails just as a missing one does, and
 * so does a value in a slot that should be empty. Expected lists are written with slot numbers
 * counted from 1.
 */
#include "consulta/entrada/Slots.h"

#include <gtest/gtest.h>

using namespace consulta;
using C = CampoEntrada;

namespace {

const DadosBureau bureau{"10.0.0.1", "8085", "2", "1234", "segredo"};

// Expected slots, from a sparse list (slot number, value); every other slot empty.
Slots esperados(std::initializer_list<std::pair<int, std::string>> lista) {
    Slots s;
    for (const auto& [n, v] : lista) s[n - 1] = v;
    return s;
}

}  // namespace

TEST(Slots, Documento) {
    // Built member by member, because define would clean the document. The blank at its end shows
    // that the slot carries the text as it is stored.
    const RegistroDocumento tb{"11144477735 ", "11", "55551234", "ABC1234", "SP"};
    DadosBureau b = bureau;
    b.produto = "8";
    EXPECT_EQ(Slots_documento(b, "INFO AUTO", tb),
              esperados({{1, "A"}, {2, "HTML"}, {4, "10.0.0.1"}, {5, "8085"}, {6, "8"}, {7, "INFO AUTO"},
                         {9, "11144477735 "}, {18, "1"}, {20, "11"}, {21, "55551234"}, {22, "ABC1234"},
                         {26, "SP"}, {28, "0"}, {29, "1234"}, {30, "segredo"}}));
}

TEST(Slots, ChequeEBacenPorValor) {
    RegistroCheque tb;
    tb.define(C::CMC7, "<34100011<0180001235>600123456782:", "2");
    tb.define(C::VALOR, "1234,50", "2");
    tb.DT_VENCIMENTO = QDate(2031, 1, 2);
    tb.CIC = "52998224725";
    tb.DDD = "11";
    tb.TELEFONE = "55551234";
    // Slot 15 joins number 000123 and C3 6, slot 17 is the date as day, month and year, and slot
    // 18 is 1234,50 in centavos.
    EXPECT_EQ(Slots_cheque(bureau, "CH + CONFIRMEI", tb, true),
              esperados({{1, "A"}, {2, "HTML"}, {4, "10.0.0.1"}, {5, "8085"}, {6, "2"}, {7, "CH + CONFIRMEI"},
                         {9, "52998224725"}, {11, "018"}, {12, "341"}, {13, "0001"}, {14, "12345678"},
                         {15, "0001236"}, {17, "02/01/2031"}, {18, "123450"}, {19, "S"}, {20, "11"},
                         {21, "55551234"}, {28, "0"}, {29, "1234"}, {30, "segredo"}}));
    DadosBureau b = bureau;
    b.produto = "1";
    // The same filled record goes in. Slots 11 to 17 and 19 must now be empty, and slot 18 must be
    // "1" instead of 123450.
    EXPECT_EQ(Slots_cheque(b, "CCF Bacen", tb, false),
              esperados({{1, "A"}, {2, "HTML"}, {4, "10.0.0.1"}, {5, "8085"}, {6, "1"}, {7, "CCF Bacen"},
                         {9, "52998224725"}, {18, "1"}, {20, "11"}, {21, "55551234"}, {28, "0"},
                         {29, "1234"}, {30, "segredo"}}));
}

TEST(Slots, FormaX25) {
    Slots s;
    // Each slot holds its own number, so a position in the result tells which slot landed there.
    for (int i = 0; i < 30; ++i) s[i] = std::to_string(i + 1);
    const auto a = Argumentos_x25(s);
    ASSERT_EQ(a.size(), 29u);
    EXPECT_EQ(a[0], "1");
    EXPECT_EQ(a[2], "3");
    EXPECT_EQ(a[3], "6");
    // Slot 27 moves from index 26 to 24. The next position would hold "28" if it were not
    // replaced.
    EXPECT_EQ(a[24], "27");
    EXPECT_EQ(a[25], "08");
    EXPECT_EQ(a[26], "29");
    EXPECT_EQ(a[27], "30");
    EXPECT_EQ(a[28], "");
    EXPECT_EQ(Argumentos_socket(s).size(), 30u);
}
