// Per-product set-up of a new consultation screen, on a screen carrying the named controls.
#include <gtest/gtest.h>

#include <QLabel>

#include "shell/principal/AjusteControles.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "shell/principal/tests/apoio/TelaConsultaFalsa.h"

using nucleo::Produto_por_codigo;
using nucleo::Entrada_produto;
using nucleo::Entrada_parametrizada;
using principal::Plano_ajuste;
using principal::Aplica_ajuste;

namespace {

// One expected outcome for a product code and batch flag. telefone and placa say whether those
// whole control groups show, rotulo_cic is the exact label, and largura_col4 also decides what
// column 3 must be.
struct CasoDocumento {
    const char* produto;
    bool lote;
    bool telefone;
    bool placa;
    const char* rotulo_cic;
    int largura_col4;   // -1 hidden
};

class AjusteDocumento : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(AjusteDocumento, GruposDeTelefoneEPlacaPorProduto) {
    garante_aplicacao();
    const auto& c = GetParam();
    TelaConsultaFalsa tela;
    // The final false is the cheque reader flag, which AjusteCheque below varies; these cases hold
    // it at false.
    Aplica_ajuste(&tela, Plano_ajuste(Entrada_produto(*Produto_por_codigo(c.produto), c.lote), false));
    for (const char* nome : {"be_ddd", "lb_ddd", "dbe_ddd", "be_telefone", "lb_telefone", "dbe_telefone"})
        EXPECT_EQ(tela.visivel(nome), c.telefone) << nome;
    for (const char* nome : {"be_placa", "lb_placa", "dbe_placa", "be_uf", "lb_uf", "dbe_uf"})
        EXPECT_EQ(tela.visivel(nome), c.placa) << nome;
    EXPECT_EQ(tela.texto("lb_cic"), c.rotulo_cic);
    for (const char* grade : {"dbg_lote", "dbg_lote2"}) {
        // Column 3 follows column 4: with -1 both report -1, otherwise column 3 must be 70 wide.
        // Product 8 in batch has 30, so the pair expected in both grids is 70 and 30.
        EXPECT_EQ(tela.largura_coluna(grade, 3), c.largura_col4 < 0 ? -1 : 70) << grade;
        EXPECT_EQ(tela.largura_coluna(grade, 4), c.largura_col4) << grade;
    }
}

// Products 6 and 8 appear with both batch values. For 6 the outcome is the same; for 8 the plate
// group shows either way, but the extra grid columns appear just in batch.
INSTANTIATE_TEST_SUITE_P(Produtos, AjusteDocumento,
                         ::testing::Values(CasoDocumento{"1", false, true, false, "CPF / CNPJ", -1},
                                           CasoDocumento{"4", true, true, false, "CPF / CNPJ", -1},
                                           CasoDocumento{"5", false, true, false, "CPF / CNPJ", -1},
                                           CasoDocumento{"6", false, false, false, "CNPJ", -1},
                                           CasoDocumento{"6", true, false, false, "CNPJ", -1},
                                           CasoDocumento{"7", true, true, false, "CPF / CNPJ", -1},
                                           CasoDocumento{"8", false, true, true, "CPF / CNPJ", -1},
                                           CasoDocumento{"8", true, true, true, "CPF / CNPJ", 30}));

TEST(AjusteDocumento, ProdutoSeisDaADicaCNPJ) {
    garante_aplicacao();
    TelaConsultaFalsa tela;
    Aplica_ajuste(&tela, Plano_ajuste(Entrada_produto(*Produto_por_codigo("6"), false), false));
    EXPECT_EQ(tela.findChild<QLabel*>("lb_cic")->toolTip(), "CNPJ");
}

// Six screens are built: two reader settings times product 2, product 3 in batch and the
// parameterised entry. A fresh screen per pass keeps one plan's changes from hiding a step that
// the next plan lacks.
TEST(AjusteCheque, LeitoraDecideCampoVisivelETab) {
    garante_aplicacao();
    for (bool leitora : {false, true}) {
        for (const auto& entrada : {Entrada_produto(*Produto_por_codigo("2"), false),
                                    Entrada_produto(*Produto_por_codigo("3"), true), Entrada_parametrizada(true)}) {
            TelaConsultaFalsa tela;
            Aplica_ajuste(&tela, Plano_ajuste(entrada, leitora));
            EXPECT_EQ(tela.texto("lb_codigo"), leitora ? "CMC7 (Leitura)" : "CMC7 (Digitado)");
            EXPECT_EQ(tela.visivel("dbe_codigo"), leitora);
            EXPECT_EQ(tela.no_tab("dbe_codigo"), leitora);
            // The typed field leaves the tab order exactly when the reader field joins it, so
            // keyboard focus meets one CMC7 field, not both.
            EXPECT_EQ(tela.no_tab("dbe_cmc7_digitado"), !leitora);
            EXPECT_TRUE(tela.visivel("dbe_ddd")) << "the document groups are not a cheque screen's business";
        }
    }
}

}  // namespace
