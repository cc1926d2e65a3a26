#include "consulta/entrada/EscolhaProduto.h"

#include <gtest/gtest.h>

using namespace consulta;

namespace {

db::Param limites(bool parametrizada, std::optional<int64_t> bacen, std::optional<int64_t> confirmei) {
    db::Param p;
    p.CONSULTA_PARAMETRIZADA = parametrizada;
    p.VR_LIMITE_BACEN = bacen;
    p.VR_LIMITE_CONFIRMEI = confirmei;
    return p;
}

}  // namespace

TEST(EscolhaProduto, LimitesEmCentavos) {
    const db::Param p = limites(true, 10000, 50000);
    struct Caso { int64_t valor; EscolhaProduto esperada; };
    const Caso casos[] = {
        {10000, {"1", "CCF Bacen", false}},
        {10001, {"2", "CH + CONFIRMEI", true}},
        {50000, {"2", "CH + CONFIRMEI", true}},
        {50001, {"3", "CH + FINANCEIRA", true}},
    };
    for (const auto& c : casos) {
        // Whichever entry opened the window.
        for (const char* atual : {"2", "3"})
            EXPECT_EQ(Escolhe_produto(p, atual, "  CH + CONFIRMEI  ", c.valor), c.esperada) << c.valor;
    }
}

TEST(EscolhaProduto, LimitesVaziosContamZero) {
    const db::Param p = limites(true, std::nullopt, std::nullopt);
    EXPECT_EQ(Escolhe_produto(p, "2", "   PARAMETRIZADA  ", 1), (EscolhaProduto{"3", "CH + FINANCEIRA", true}));
}

TEST(EscolhaProduto, DesligadaUsaALegenda) {
    const db::Param p = limites(false, 10000, 50000);
    EXPECT_EQ(Escolhe_produto(p, "2", "   PARAMETRIZADA  ", 1), (EscolhaProduto{"2", "PARAMETRIZADA", true}));
    EXPECT_EQ(Escolhe_produto(p, "3", "  CH + FINANCEIRA  ", 1), (EscolhaProduto{"3", "CH + FINANCEIRA", true}));
}
