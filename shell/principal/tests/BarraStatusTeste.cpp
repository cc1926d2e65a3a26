/*
 * Checks the status bar's panel table and text formatting as plain function results, with no
 * window or database. Fixed dates and times go in and exact strings come out, so leading spaces
 * and zero padding count. The window lays out its labels from the same table and texts, so a
 * change here shows there.
 */
#include <gtest/gtest.h>

#include "shell/principal/BarraStatus.h"

#include <QLocale>

namespace BarraStatus = principal::BarraStatus;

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
    // Two access modes share one text, so the panel cannot tell them apart.
    EXPECT_EQ(BarraStatus::Acesso(db::FormaAcesso::BandaLarga), " TCP");
    EXPECT_EQ(BarraStatus::Acesso(db::FormaAcesso::Discada), " TCP");
    EXPECT_EQ(BarraStatus::Acesso(db::FormaAcesso::X25), " RENPAC");
    EXPECT_EQ(BarraStatus::Papel("Letter"), " Letter");
    EXPECT_EQ(BarraStatus::Hora(QTime(9, 5, 7)), "09:05:07");
}

TEST(BarraStatus, DataLongaEmPortugues) {
    EXPECT_EQ(BarraStatus::Data_longa(QDate(2009, 3, 24)), "terça-feira, 24 de março de 2009");
    // Single-digit days are padded: 7 January gives "07 de janeiro".
    EXPECT_EQ(BarraStatus::Data_longa(QDate(2024, 1, 7)), "domingo, 07 de janeiro de 2024");
}

TEST(BarraStatus, HoraComoOPtBrEscreveComSegundos) {
    const QLocale pt_br(QLocale::Portuguese, QLocale::Brazil);
    struct Caso { QTime hora; const char* texto; };
    for (const auto& c : {Caso{QTime(0, 0, 0), "00:00:00"}, Caso{QTime(9, 5, 7), "09:05:07"},
                          Caso{QTime(12, 30, 0), "12:30:00"}, Caso{QTime(23, 59, 59), "23:59:59"}}) {
        EXPECT_EQ(BarraStatus::Hora(c.hora), c.texto);
        // The locale's own long form, before its time zone.
        EXPECT_TRUE(pt_br.toString(c.hora, QLocale::LongFormat).startsWith(BarraStatus::Hora(c.hora))) << c.texto;
    }
}

}  // namespace
