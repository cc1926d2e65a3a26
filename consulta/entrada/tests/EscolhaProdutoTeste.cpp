/*
 * Checks how a cheque's amount picks the product. With CONSULTA_PARAMETRIZADA on, the amount is
 * held against two limits in centavos; with it off, the product passed in stays and the caption is
 * only trimmed.
 */
#include "consulta/entrada/EscolhaProduto.h"

#include "consulta/entrada/RegistroCheque.h"

#include <gtest/gtest.h>

using namespace consulta;

namespace {

db::Param limites(bool parametrizada, std::optional<db::Centavos> bacen, std::optional<db::Centavos> confirmei) {
    db::Param p;
    p.CONSULTA_PARAMETRIZADA = parametrizada;
    p.VR_LIMITE_BACEN = bacen;
    p.VR_LIMITE_CONFIRMEI = confirmei;
    return p;
}

}  // namespace

TEST(EscolhaProduto, LimitesEmCentavos) {
    const db::Param p = limites(true, db::Centavos{10000}, db::Centavos{50000});
    struct Caso { int64_t valor; EscolhaProduto esperada; };
    // Both limits are inclusive: 10000 still gives "1" and 50000 still gives "2", while one
    // centavo more moves to the next product.
    const Caso casos[] = {
        {10000, {"1", "CCF Bacen", false}},
        {10001, {"2", "CH + CONFIRMEI", true}},
        {50000, {"2", "CH + CONFIRMEI", true}},
        {50001, {"3", "CH + FINANCEIRA", true}},
    };
    for (const auto& c : casos) {
        // Whichever entry opened the window.
        for (const char* atual : {"2", "3"})
            EXPECT_EQ(Escolhe_produto(p, atual, "  CH + CONFIRMEI  ", db::Centavos{c.valor}), c.esperada) << c.valor;
    }
}

TEST(EscolhaProduto, LimitesVaziosContamZero) {
    const db::Param p = limites(true, std::nullopt, std::nullopt);
    // With both limits at zero, a single centavo exceeds them both and lands on "3".
    EXPECT_EQ(Escolhe_produto(p, "2", "   PARAMETRIZADA  ", db::Centavos{1}), (EscolhaProduto{"3", "CH + FINANCEIRA", true}));
}

TEST(EscolhaProduto, DesligadaUsaALegenda) {
    const db::Param p = limites(false, db::Centavos{10000}, db::Centavos{50000});
    // The limits are filled on purpose: were they read, one centavo would give "1".
    EXPECT_EQ(Escolhe_produto(p, "2", "   PARAMETRIZADA  ", db::Centavos{1}), (EscolhaProduto{"2", "PARAMETRIZADA", true}));
    EXPECT_EQ(Escolhe_produto(p, "3", "  CH + FINANCEIRA  ", db::Centavos{1}), (EscolhaProduto{"3", "CH + FINANCEIRA", true}));
}

// A dot in the typed value never moves the cheque to a dearer product: "1.5" was once 15,00.
TEST(EscolhaProduto, ValorComPontoDecimalFicaNaFaixaCerta) {
    // The limits are 10,00 and 2.000,00. "1.5" is 150 centavos and stays in "1"; read as 15,00 it
    // would be 1500 and move to "2".
    const db::Param p = limites(true, db::Centavos{1000}, db::Centavos{200000});
    struct Caso { const char* texto; const char* produto; };
    for (const Caso& c : {Caso{"1.5", "1"}, Caso{"9.99", "1"}, Caso{"1234.56", "2"}, Caso{"1.234,56", "2"},
                          Caso{"2000.01", "3"}}) {
        RegistroCheque tb;
        ASSERT_FALSE(tb.define(CampoEntrada::VALOR, c.texto, "2").recusa) << c.texto;
        // VALOR is dereferenced here, so the assert on define has to come first.
        EXPECT_EQ(Escolhe_produto(p, "2", "CH + CONFIRMEI", *tb.VALOR).produto, c.produto) << c.texto;
    }
}
