/*
 * Exports the consultation report to xlsx and csv files and reads them back cell by cell. The
 * fixture stores one cheque and two document consultations, and exporta() creates the output from
 * the file name, runs the export and returns the path for the reader. One test covers the detailed
 * rows with their cell types, the other the summary, first whole and then for a single day.
 */
#include "relatorios/BorderoConsultas.h"

#include "exportacao/FormatoPlanilha.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "shell/comum/Relogio.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace relatorios;
using teste::ConsultaGravada;

class PlanilhaBorderoTeste : public testing::Test {
protected:
    PlanilhaBorderoTeste() {
        banco.define_param("Loja Teste", 10, 10);
        ConsultaGravada cheque;
        cheque.tipo = 2;
        // The cheque is the latest of the three by date yet is expected in the first row, which
        // shows that the product ranks before the date.
        cheque.data = {2027, 3, 12};
        cheque.hora = {14, 5, 9, 0};
        cheque.documento = "01234567890";
        cheque.resultado = "1";
        cheque.comp = "018";
        cheque.banco = "341";
        cheque.agencia = "0001";
        cheque.conta = "0123456";
        cheque.numero = "000123";
        cheque.dv = "5";
        cheque.valor_centavos = 123456789;
        cheque.vencimento = db::Data{2027, 4, 30};
        banco.grava(cheque);
        banco.grava(teste::consulta_documento(5, {2027, 3, 10}, {9, 15, 0, 0}, "52998224725", "0", "11001"));
        banco.grava(teste::consulta_documento(5, {2027, 3, 11}, {9, 16, 0, 0}, "11144477735", "1", "11002"));
    }

    // The output object is local, so it is gone before the caller opens the returned path.
    std::string exporta(const ParametrosBordero& p, const char* nome) {
        const std::string arquivo = pasta.filePath(QString::fromLatin1(nome)).toStdString();
        auto saida = exportacao::Cria_saida(QString::fromStdString(arquivo));
        BorderoConsultas(banco.transacao(), relogio).exporta(p, *saida);
        return arquivo;
    }

    teste::BancoBordero banco;
    quiral::RelogioFixo relogio{QDate(2027, 4, 1)};
    // The folder and the exported files in it are deleted when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(PlanilhaBorderoTeste, DetalhadoComValorEDatasComoNumerosEDatas) {
    const auto lida = exportacao::teste::Le_xlsx(exporta({}, "bordero.xlsx"));
    EXPECT_EQ(lida.folhas.front(), QStringLiteral("Borderô de Consultas"));
    // One heading row and three consultations; stopping here avoids reading cells that do not
    // exist.
    ASSERT_EQ(lida.linhas(), 4);
    const QStringList titulos{"Consulta", "Data", "Hora", "CPF/CNPJ", "Resultado", "Comp", "Banco", "Agência",
                              "C.Corrente", "N.Cheque", "Valor", "Vencimento"};
    for (int c = 0; c < titulos.size(); ++c) EXPECT_EQ(lida.celula(0, c).valor, titulos[c]);
    // The report's order: product, then date and time.
    struct Caso { int linha, coluna; const char* tipo; const char* valor; };
    // Documents and cheque codes must stay text, or 01234567890 and 018 would lose their leading
    // zeros. The value, 123456789 centavos, must be the number 1234567.89, and document rows leave
    // the cheque columns empty rather than zero.
    const Caso casos[] = {
        {1, 0, "texto", "CH + CONFIRMEI"}, {1, 1, "data", "12/03/2027"}, {1, 2, "hora", "14:05:09"},
        {1, 3, "texto", "01234567890"},    {1, 4, "texto", "RG"},         {1, 5, "texto", "018"},
        {1, 9, "texto", "000123-5"},       {1, 10, "numero", "1234567.89"}, {1, 11, "data", "30/04/2027"},
        {2, 0, "texto", "CARTORIAL"},      {2, 3, "texto", "52998224725"}, {2, 10, "vazio", ""},
        {3, 4, "texto", "RG"},             {3, 11, "vazio", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.linha << "," << c.coluna);
        EXPECT_EQ(lida.celula(c.linha, c.coluna).tipo.toStdString(), c.tipo);
        EXPECT_EQ(lida.celula(c.linha, c.coluna).valor.toStdString(), c.valor);
    }
    // The thousands separator and the two decimals come from the cell's format; the stored number
    // has no grouping.
    EXPECT_EQ(lida.celula(1, 10).formato, QStringLiteral("#,##0.00"));
}

TEST_F(PlanilhaBorderoTeste, ResumoUmaLinhaPorProdutoComAQuantidade) {
    ParametrosBordero p;
    p.forma = FormaBordero::resumido;
    const auto lido = exportacao::teste::Le_csv(exporta(p, "resumo.csv"));
    // Cheque + Confirmei comes before Cartorial, so the order is not alphabetical.
    const std::vector<QStringList> esperado{{"Consulta", "Quantidade"}, {"Cheque + Confirmei", "1"}, {"Cartorial", "2"}};
    EXPECT_EQ(lido.linhas, esperado);

    p.por_periodo = true;
    // Start and end on the same day must include that day. Only one Cartorial row is from 10
    // March, and a product without consultations gets no line, which leaves the heading and one
    // row.
    p.inicio = p.fim = QDate(2027, 3, 10);
    const auto um_dia = exportacao::teste::Le_xlsx(exporta(p, "resumo.xlsx"));
    ASSERT_EQ(um_dia.linhas(), 2);
    EXPECT_EQ(um_dia.celula(1, 1).tipo, QStringLiteral("numero"));
    EXPECT_EQ(um_dia.celula(1, 1).valor, QStringLiteral("1"));
}

}  // namespace
