// The changes of situation against a real journal: which documents changed between their last
// two consultations of a product, in which order, and what the report rows and bands carry.
#include "relatorios/MudancasSituacao.h"

#include "relatorios/tests/apoio/BancoBordero.h"

#include <gtest/gtest.h>

using namespace relatorios;
using teste::consulta_documento;

namespace {

// One document per scenario of SetUp. The digits matter as well as the letters: without exposures,
// the expected orders below run by product and then by ascending document inside each kind of
// change, so D (123...) comes before A (529...), and A in product 5 comes before G in product 8.
const QString A = "52998224725", B = "98765432100", C = "11144477735", D = "12345678909", E = "22233344405",
              F = "33344455560", G = "44455566671", H = "55566677782";

// GoogleTest builds a new fixture for each TEST_F, so both tests start from a banco filled by
// SetUp alone and neither sees what the other did.
class Mudancas : public ::testing::Test {
protected:
    // Result "0" followed by "1" counts as a new restriction, "1" followed by "0" as one
    // withdrawn. The period is held against the later consultation of the pair: A is reported for
    // March although its earlier answer dates from 1 February, while D, whose second answer came
    // on 2 April, is not.
    void SetUp() override {
        banco.define_param("FOMENTO TESTE", 10, 10);
        const struct {
            QString documento;
            int tipo;
            db::Data data;
            const char* resultado;
        } consultas[] = {
            {A, 5, {2027, 2, 1}, "0"},  {A, 5, {2027, 3, 10}, "1"},    // a new restriction
            {B, 5, {2027, 3, 2}, "1"},  {B, 5, {2027, 3, 15}, "0"},    // a restriction gone
            {C, 5, {2027, 3, 5}, "1"},  {C, 5, {2027, 3, 6}, "1"},     // the same answer
            {D, 5, {2027, 3, 1}, "0"},  {D, 5, {2027, 4, 2}, "1"},     // changed after the period
            {E, 1, {2027, 3, 3}, "0"},  {E, 5, {2027, 3, 4}, "1"},     // two products, one answer each
            {F, 5, {2027, 1, 10}, "1"}, {F, 5, {2027, 2, 10}, "0"}, {F, 5, {2027, 3, 20}, "0"},   // only the last two count
            {G, 8, {2027, 3, 11}, "0"}, {G, 8, {2027, 3, 12}, "1"},
            {H, 5, {2027, 2, 1}, "1"},  {H, 5, {2027, 2, 20}, "0"},    // changed before the period
        };
        // Every consultation gets the same time, 09:30, so only the dates decide which two are the
        // last of a document and product.
        for (const auto& c : consultas)
            banco.grava(consulta_documento(c.tipo, c.data, {9, 30, 0, 0}, c.documento.toStdString(), c.resultado, "11001"));
    }

    // Type 0 leaves the product open, which the report heading prints as "Todas"; 5 or 8 narrows
    // the search to that product.
    static ParametrosMudancas marco(int tipo = 0) {
        ParametrosMudancas p;
        p.tipo_consulta = tipo;
        p.por_periodo = true;
        p.inicio = QDate(2027, 3, 1);
        p.fim = QDate(2027, 3, 31);
        return p;
    }
    // Keeps just the document and the kind of change, in the order Le_mudancas returns them, so a
    // whole case compares as one list. A null r means that no exposures are known.
    std::vector<std::pair<QString, MudancaSituacao>> le(const ParametrosMudancas& p, const Responsabilidades* r = nullptr) {
        std::vector<std::pair<QString, MudancaSituacao>> saida;
        for (const auto& l : Le_mudancas(banco.transacao(), p, r)) saida.emplace_back(l.documento, l.mudanca);
        return saida;
    }

    teste::BancoBordero banco;
};

constexpr auto nova = MudancaSituacao::nova_restricao;
constexpr auto retirada = MudancaSituacao::restricao_retirada;
using Lista = std::vector<std::pair<QString, MudancaSituacao>>;

}  // namespace

// Exposure reorders rows only inside their kind of change. G with 500,00 passes A, which has none,
// but B's 10,00 does not lift it above A, since new restrictions stay first. C has an exposure
// too, yet gets no row because its answer did not change.
TEST_F(Mudancas, UltimasDuasConsultasPorProdutoNovasRestricoesPrimeiro) {
    const Responsabilidades exposicao{{G, db::Centavos{50000}}, {B, db::Centavos{1000}}, {C, db::Centavos{7}}};
    const struct {
        const char* nome;
        ParametrosMudancas parametros;
        const Responsabilidades* responsabilidades;
        Lista esperadas;
    } casos[] = {
        {"março, todos os produtos", marco(), nullptr, {{A, nova}, {G, nova}, {B, retirada}}},
        {"só Cartorial", marco(5), nullptr, {{A, nova}, {B, retirada}}},
        {"maior responsabilidade primeiro", marco(), &exposicao, {{G, nova}, {A, nova}, {B, retirada}}},
        {"sem período", {}, nullptr, {{D, nova}, {A, nova}, {G, nova}, {H, retirada}, {B, retirada}}},
    };
    for (const auto& c : casos) EXPECT_EQ(le(c.parametros, c.responsabilidades), c.esperadas) << c.nome;

    // Same parameters as the third case, so the rows are G, A, B; the indexes below depend on that
    // order.
    const auto linhas = Le_mudancas(banco.transacao(), marco(), &exposicao);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].responsabilidade, db::Centavos{50000});
    EXPECT_EQ(linhas[1].responsabilidade, std::nullopt) << "not a debtor of the factoring database";
    const LinhaMudanca& b = linhas[2];
    EXPECT_EQ(b.tipo_consulta, 5);
    EXPECT_EQ(b.anterior, QDateTime(QDate(2027, 3, 2), QTime(9, 30)));
    EXPECT_EQ(b.atual, QDateTime(QDate(2027, 3, 15), QTime(9, 30)));
    EXPECT_EQ(b.resultado_anterior, "1");
    EXPECT_EQ(b.resultado, "0");

    // The rows as any output takes them.
    const auto campos = Linhas_mudancas(linhas);
    // Linhas_mudancas keeps the order of its input, so campos[2] is still B. The stored "1" and 5
    // become the texts "RG" and "Cartorial" here.
    EXPECT_EQ(texto_valor(campo_linha(campos[2], "GRUPO")), "Restrições retiradas");
    EXPECT_EQ(texto_valor(campo_linha(campos[2], "MUDANCA")), "Restrição retirada");
    EXPECT_EQ(texto_valor(campo_linha(campos[2], "RESULTADO_ANTERIOR")), "RG");
    EXPECT_EQ(texto_valor(campo_linha(campos[2], "NOME_CONSULTA")), "Cartorial");
    EXPECT_EQ(texto_valor(campo_linha(campos[0], "RESPONSABILIDADE")), "500,00");
    EXPECT_EQ(texto_valor(campo_linha(campos[1], "RESPONSABILIDADE")), "");
}

// Both new restrictions have an exposure, so the larger one leads and G precedes A despite its
// higher product number. The group total is 500,00 + 123,45 = 623,45. B has no exposure: its cell
// stays blank while its group still sums to 0,00.
TEST_F(Mudancas, RelatorioAgrupadoPorMudancaComContagemESoma) {
    const Responsabilidades exposicao{{G, db::Centavos{50000}}, {A, db::Centavos{12345}}};
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 4, 1), QTime(8, 0, 0))};
    const DocumentoPosto d = MudancasSituacao(banco.transacao(), relogio).monta(marco(), Papel::A4, &exposicao);
    QStringList bandas;
    for (const auto& p : d.paginas)
        for (const auto& b : p.bandas)
            if (b.tipo != TipoBanda::rodape_pagina) bandas << b.resumo();
    EXPECT_EQ(bandas, (QStringList{
                          "FOMENTO TESTE | Mudanças de Situação | 01/03/2027 à 31/03/2027 | Tipo de consulta:  Todas",
                          "Novas restrições | CPF/CNPJ | Consulta | Consulta anterior | Result. | Última consulta | "
                          "Result. | Responsabilidade",
                          "44455566671 | Info Auto | 11/03/2027 | 09:30:00 | NC | 12/03/2027 | 09:30:00 | RG | 500,00",
                          "52998224725 | Cartorial | 01/02/2027 | 09:30:00 | NC | 10/03/2027 | 09:30:00 | RG | 123,45",
                          "2 Documento(s) | 623,45",
                          "Restrições retiradas | CPF/CNPJ | Consulta | Consulta anterior | Result. | Última consulta | "
                          "Result. | Responsabilidade",
                          "98765432100 | Cartorial | 02/03/2027 | 09:30:00 | RG | 15/03/2027 | 09:30:00 | NC | ",
                          "1 Documento(s) | 0,00"}));

    // Without the factoring database there is no exposure column.
    const DocumentoPosto sem = MudancasSituacao(banco.transacao(), relogio).monta(marco(8), Papel::A4);
    // Filtering on product 8 leaves G alone. Its text ends at "RG" with no separator after it,
    // which tells a dropped column from an empty cell such as B's above.
    QStringList detalhes;
    for (const auto& b : sem.paginas.at(0).bandas)
        if (b.tipo == TipoBanda::detalhe) detalhes << b.resumo();
    EXPECT_EQ(detalhes, QStringList{"44455566671 | Info Auto | 11/03/2027 | 09:30:00 | NC | 12/03/2027 | 09:30:00 | RG"});
}
