/*
 * Pins down the three CMC-7 check digits, the cutting of a line into its groups and the cheque
 * fields taken from them. G1, G2 and G3 together form one valid code that the tests share, and
 * many refusal cases alter a single group of it so that one known check fails. Lines are cut by
 * character position, not by byte or by separator, which the cases with accented quotes prove.
 */
#include "consulta/validacao/Cmc7.h"
#include "consulta/validacao/LinhaCmc7.h"

#include <gtest/gtest.h>

#include <string>

using namespace validacao;

namespace {

// Worked example: group 1 "3410001" with weights 2,1,2,... sums 6+4+2+0+0+0+2 = 14, digit 6
// (group 3's first); group 2 "0180001235" with weights 1,2,... sums 19, digit 1 (group 1's
// last); group 3 "0012345678" sums 38, digit 2 (group 3's last).
const std::string G1 = "34100011", G2 = "0180001235", G3 = "600123456782";

// falha is the number of the first check expected to fail, or 0 for a valid code.
struct Caso {
    std::string g1, g2, g3;
    int falha;
};

// Check 1 reads only the first seven digits of group 1, so "34100012" and the shortened "3410001"
// both pass it and fail check 2, which needs the eighth digit. A sum of 0 is refused even where
// the check digit 0 would match it.
TEST(ValidaCmc7, TabelaDeCasos) {
    const Caso casos[] = {
        {G1, G2, G3, 0},
        {"23704566", "0189876545", "201009876549", 0},
        {G1, G2, "700123456782", 1},
        {"34100012", G2, G3, 2},
        {G1, G2, "600123456783", 3},
        {"00000001", G2, "000123456782", 1},               // digits 1-7 all 0: sum 0 fails
        {"00100000", "0000000000", "800000000000", 2},     // group 2 sum 0 fails
        {G1, G2, "600000000000", 3},                       // group 3 sum 0 fails
        {"3410A011", G2, G3, 1},
        {G1, "01800012X5", G3, 2},
        {G1, G2, "6001234567X2", 3},
        {"3410001", G2, G3, 2},                            // group 1 without its last digit
        {G1, G2, "60012345678", 3},
        {"", "", "", 1},
        {"34100012", "0180001236", "700123456783", 1},     // the first failing check is reported
    };
    for (const auto& c : casos) {
        const auto r = Valida_cmc7(c.g1, c.g2, c.g3);
        EXPECT_EQ(r.verificacao_falha, c.falha) << c.g1 << " " << c.g2 << " " << c.g3;
        EXPECT_EQ(static_cast<bool>(r), c.falha == 0);
    }
}

TEST(LinhaCmc7, CortaOsGruposDosDoisLayouts) {
    const std::pair<std::string, LayoutCmc7> linhas[] = {
        {"<34100011<0180001235>600123456782:", LayoutCmc7::Leitora},
        {"«34100011§0180001235»600123456782¶", LayoutCmc7::Leitora},  // separators are never read
        {"34100011.0180001235.600123456782", LayoutCmc7::Digitado},
    };
    for (const auto& [linha, layout] : linhas) {
        const auto g = Corta_grupos(linha, layout);
        EXPECT_EQ(g.grupo1, G1) << linha;
        EXPECT_EQ(g.grupo2, G2) << linha;
        EXPECT_EQ(g.grupo3, G3) << linha;
    }
    // A line that ends early yields what there is: the six characters after the first separator,
    // then an empty group.
    const auto curta = Corta_grupos("<341000", LayoutCmc7::Leitora);
    EXPECT_EQ(curta.grupo1, "341000");
    EXPECT_EQ(curta.grupo2, "");
}

TEST(LinhaCmc7, IdentificaOLayoutPeloNumeroDeCaracteres) {
    EXPECT_EQ(Identifica_layout("<34100011<0180001235>600123456782:"), LayoutCmc7::Leitora);
    EXPECT_EQ(Identifica_layout("«34100011§0180001235»600123456782¶"), LayoutCmc7::Leitora);
    EXPECT_EQ(Identifica_layout(std::string(34, ' ')), LayoutCmc7::Leitora);
    EXPECT_EQ(Identifica_layout("34100011.0180001235.600123456782"), LayoutCmc7::Digitado);
    // 32 characters, but the first dot stands at position 10 instead of 9.
    EXPECT_EQ(Identifica_layout("341000110.180001235.600123456782"), std::nullopt);
    // Both dots are in place, but there are only 31 characters.
    EXPECT_EQ(Identifica_layout("34100011.0180001235.60012345678"), std::nullopt);
    EXPECT_EQ(Identifica_layout("«34100011<0180001235>600123456782"), std::nullopt);  // 34 bytes, 33 characters
    EXPECT_EQ(Identifica_layout("52998224725"), std::nullopt);
}

TEST(LinhaCmc7, ExtraiOsCamposDoCheque) {
    // Group 1 supplies 341 and 0001, group 2 supplies 018 and 000123; the digits that end them, 1
    // and 5, appear in no field.
    const auto d = Extrai_dados_cheque({G1, G2, G3});
    EXPECT_EQ(d, (DadosCheque{"018", "341", "0001", "000123", "6", "12345678"}));
}

}  // namespace
