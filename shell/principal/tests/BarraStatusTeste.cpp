#include <gtest/gtest.h>

#include "BarraStatus.h"

namespace {

TEST(BarraStatus, PaineisComLarguraEAlinhamento) {
    const auto& p = BarraStatus::Paineis();
    const int larguras[] = {250, 100, 60, 60, 240, 50};
    const bool centro[] = {false, true, false, false, true, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i].largura, larguras[i]) << i;
        EXPECT_EQ(p[i].centralizado, centro[i]) << i;
    }
}

TEST(BarraStatus, Textos) {
    EXPECT_EQ(BarraStatus::Versao(), "Versão 0309.01");
    EXPECT_EQ(BarraStatus::Usuario("ADMIN"), "   ADMIN");
    EXPECT_EQ(BarraStatus::Acesso("0"), " TCP");
    EXPECT_EQ(BarraStatus::Acesso("1"), " RENPAC");
    EXPECT_EQ(BarraStatus::Acesso(""), " RENPAC") << "anything but \"0\" is X.25";
    EXPECT_EQ(BarraStatus::Papel("Letter"), " Letter");
    EXPECT_EQ(BarraStatus::Hora(QTime(9, 5, 7)), "09:05:07");
}

TEST(BarraStatus, DataLongaEmPortugues) {
    EXPECT_EQ(BarraStatus::Data_longa(QDate(2009, 3, 24)), "terça-feira, 24 de março de 2009");
    EXPECT_EQ(BarraStatus::Data_longa(QDate(2024, 1, 7)), "domingo, 07 de janeiro de 2024");
}

}  // namespace
