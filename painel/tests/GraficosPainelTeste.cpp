// The panel's figures turned into its charts and texts.
#include "painel/GraficosPainel.h"

#include <gtest/gtest.h>

namespace painel {
namespace {

// The figures are written by hand, so the conversion to charts and texts is checked without a
// database.
TEST(GraficosPainel, BarrasPorDiaEPorLoginETextos) {
    ResumoPainel r;
    r.dias = {{{2027, 3, 9}, 3, 1}, {{2027, 3, 10}, 0, 0}};
    r.logins = {{"ANA", 3}, {"", 1}};
    // Deliberately not the sum of the rows above, as the texts use the totals alone: 372 / 1234 is
    // 30.146%, shown as 30,1%.
    r.totais = {1234, 372};

    const auto dias = grafico_por_dia(r);
    EXPECT_EQ(dias.categorias, (QStringList{"09/03", "10/03"}));
    // One inner list per day, with one value per series in the order of the series.
    EXPECT_EQ(dias.valores, (std::vector<std::vector<int64_t>>{{3, 1}, {0, 0}}));
    ASSERT_EQ(dias.series.size(), 2u);
    EXPECT_EQ(dias.series[0].nome, "Nada consta");
    EXPECT_EQ(dias.series[1].nome, "Com registro");

    const auto logins = grafico_por_login(r);
    EXPECT_EQ(logins.categorias, (QStringList{"ANA", "(sem login)"}));
    EXPECT_EQ(logins.valores, (std::vector<std::vector<int64_t>>{{3}, {1}}));

    EXPECT_EQ(texto_consultas(r.totais), "Consultas no período: 1.234");
    EXPECT_EQ(texto_registro(r.totais), "Com registro: 30,1% (372)");
    // Empty totals must give zero per cent and not a division by zero.
    EXPECT_EQ(texto_registro({}), "Com registro: 0,0% (0)");
}

}  // namespace
}  // namespace painel
