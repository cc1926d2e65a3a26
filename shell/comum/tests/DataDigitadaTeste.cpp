// The one reading of a typed date: impossible days, short years and stray text refused.
#include "shell/comum/DataDigitada.h"

#include <gtest/gtest.h>

namespace {

// The table sits on the limits: 29/02 passes in 2028 and fails in 2027, and 31/12/1900 passes
// where 31/12/1899 fails. Day and month may have one digit, but 01/03/0026 is refused despite its
// four-digit year.
TEST(DataDigitada, SoDatasQueExistemComAnoDeQuatroAlgarismos) {
    const struct {
        const char* texto;
        QDate esperada;   // invalid: refused
    } casos[] = {
        {"29/02/2028", QDate(2028, 2, 29)},
        {" 01/03/2026 ", QDate(2026, 3, 1)},
        {"1/3/2026", QDate(2026, 3, 1)},
        {"31/12/1900", QDate(1900, 12, 31)},
        {"31/02/2026", {}},
        {"29/02/2027", {}},
        {"00/01/2026", {}},
        {"01/13/2026", {}},
        {"01/03/26", {}},
        {"01/03/026", {}},
        {"01/03/0026", {}},
        {"31/12/1899", {}},
        {"01/03/20261", {}},
        {"01-03-2026", {}},
        {"01/03/2026x", {}},
        {"", {}},
        {"  /  /    ", {}},
    };
    for (const auto& c : casos) {
        const auto lida = quiral::Le_data_digitada(QString::fromUtf8(c.texto));
        // A refusal becomes an invalid QDate and so compares equal to the empty table entry. The
        // next check tells a real refusal from an optional that holds an invalid date.
        EXPECT_EQ(lida.value_or(QDate()), c.esperada) << c.texto;
        EXPECT_EQ(lida.has_value(), c.esperada.isValid()) << c.texto;
    }
}

TEST(DataDigitada, UmaMensagemComOTextoAparado) {
    EXPECT_EQ(quiral::Texto_data_invalida(u" 31/02/2026 "), QStringLiteral("'31/02/2026' não é uma data válida."));
}

}  // namespace
