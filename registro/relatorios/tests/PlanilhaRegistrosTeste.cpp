/*
 * Exports reports to real files in a temporary folder and reads them back, the cheque inclusion
 * report as xlsx and the PEFIN one as csv. The fixture stores the shared example registrations
 * first; each test then passes its choices and a file name to exporta, which returns the path for
 * the matching reader.
 */
#include "registro/relatorios/RelatorioRegistros.h"

#include "exportacao/FormatoPlanilha.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"
#include "relatorios/tests/apoio/BancoBordero.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace registro;

class PlanilhaRegistrosTeste : public testing::Test {
protected:
    PlanilhaRegistrosTeste() {
        for (const auto& r : teste::registros_exemplo()) teste::grava_registro(banco.transacao(), r);
    }
    std::string exporta(const ParametrosRegistros& p, const char* nome) {
        const std::string arquivo = pasta.filePath(QString::fromLatin1(nome)).toStdString();
        // Nothing but the file name is passed here, so its extension decides between sheet and
        // csv.
        auto saida = exportacao::Cria_saida(QString::fromStdString(arquivo));
        RelatorioRegistros(banco.transacao(), relogio).exporta(p, *saida);
        return arquivo;
    }

    relatorios::teste::BancoBordero banco;
    quiral::RelogioFixo relogio{QDate(2027, 4, 1)};
    QTemporaryDir pasta;
};

TEST_F(PlanilhaRegistrosTeste, InclusaoDeChequeComValorQuantidadeEDatasTipados) {
    // Default parameters must mean active cheques in complaint date order.
    const auto lida = exportacao::teste::Le_xlsx(exporta({}, "inclusao.xlsx"));
    // Sheet names cannot hold square brackets: the printed title's [Cheque] appears here as
    // (Cheque).
    EXPECT_EQ(lida.folhas.front(), QStringLiteral("Registro de Inclusão (Cheque)"));
    ASSERT_EQ(lida.linhas(), 4);   // the three active cheques, by complaint date
    const QStringList titulos{"CPF/CNPJ", "Denúncia", "Motivo", "Banco", "Agência", "1o.Cheque", "Quant.",
                              "Valor", "Vencimento", "Nome", "Endereço / Telefone", "Cidade / UF / CEP / Telefone"};
    for (int c = 0; c < titulos.size(); ++c) EXPECT_EQ(lida.celula(0, c).valor, titulos[c]) << c;
    EXPECT_EQ(lida.celula(1, 0).valor, QStringLiteral("52998224725"));
    struct Caso { int coluna; const char* tipo; const char* valor; };
    // Row 2 is ANA, since her 10/03 follows the 05/03 of row 1. The branch is text and keeps its
    // leading zero, while 123456 cents become the number 1234.56.
    const Caso ana[] = {
        {0, "texto", "11144477735"}, {1, "data", "10/03/2027"}, {2, "texto", "FUNDOS"},
        {4, "texto", "0123"},        {6, "numero", "2"},         {7, "numero", "1234.56"},
        {8, "data", "28/02/2027"},   {9, "texto", "ANA SOUZA"},
        {10, "texto", "RUA DAS FLORES 10 AP 3   CENTRO"},
    };
    for (const Caso& c : ana) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(lida.celula(2, c.coluna).tipo.toStdString(), c.tipo);
        EXPECT_EQ(lida.celula(2, c.coluna).valor.toStdString(), c.valor);
    }
    EXPECT_EQ(lida.celula(2, 7).formato, QStringLiteral("#,##0.00"));
}

TEST_F(PlanilhaRegistrosTeste, PefinEmCsvComOsCamposCalculados) {
    ParametrosRegistros p;
    p.tipo = TipoRegistro::pefin;
    const auto lido = exportacao::teste::Le_csv(exporta(p, "pefin.csv"));
    // The heading line plus the two active PEFIN rows; stopping here protects the indexes below.
    ASSERT_EQ(lido.linhas.size(), 3u);
    EXPECT_EQ(lido.linhas[0].join(u'|'),
              QStringLiteral("CPF/CNPJ|Denúncia|Tipo|Reg.Geral|Nascimento|Contrato|Vencimento|Nome|Valor|"
                             "Endereço / Telefone|Cidade / UF / CEP / Telefone|Nome Pai / Mãe"));
    const QStringList& eva = lido.linhas[2];
    EXPECT_EQ(eva[0], QStringLiteral("33344455560"));
    EXPECT_EQ(eva[1], QStringLiteral("12/03/2027"));
    EXPECT_EQ(eva[2], QStringLiteral("COMPRADOR"));
    EXPECT_EQ(eva[4], QStringLiteral("17/05/1980"));
    // 98765432 cents, with a decimal comma but no thousands separator, unlike the printed
    // 987.654,32.
    EXPECT_EQ(eva[8], QStringLiteral("987654,32"));
    EXPECT_EQ(eva[11], QStringLiteral("JOSE COSTA E MARIA COSTA"));
}

}  // namespace
