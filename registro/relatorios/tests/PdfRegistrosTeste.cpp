// The registration reports painted to PDF and read back as the operator sees them.
#include "registro/relatorios/RelatorioRegistros.h"
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"
#include "relatorios/DesenhoRelatorio.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "relatorios/tests/apoio/LeituraPdf.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace registro;
using relatorios::teste::LeituraPdf;

namespace {

QGuiApplication& aplicacao() {
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so all
    // three must be static rather than locals of the first call.
    static int argc = 1;
    static char nome[] = "registro_relatorios_pdf_testes";
    static char* argv[] = {nome, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes the offscreen plugin.
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

class RegistrosPdf : public ::testing::Test {
protected:
    relatorios::teste::BancoBordero banco;
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 4, 2), QTime(16, 45, 12))};

    void SetUp() override {
        aplicacao();
        banco.define_param("LOJA EXEMPLO", 15, 12);
        for (const auto& r : teste::registros_exemplo()) teste::grava_registro(banco.transacao(), r);
    }

    // Takes the full route of a printed report: query and layout, painting to a file in the test
    // database's folder, then reading the text back. Expectations therefore cover what was drawn,
    // not just what was laid out.
    LeituraPdf pdf(const ParametrosRegistros& p, const char* nome) {
        const QString arquivo = QString::fromStdString((banco.pasta() / nome).string());
        relatorios::grava_pdf(RelatorioRegistros(banco.transacao(), relogio).monta(p, relatorios::Papel::A4), arquivo);
        return relatorios::teste::le_pdf(arquivo);
    }
};

}  // namespace

TEST_F(RegistrosPdf, InclusaoDeChequesComPeriodo) {
    // The defaults already mean active cheques in date order, so only the period is set. March
    // takes in all three samples, dated 05/03, 10/03 and 20/03.
    ParametrosRegistros p;
    p.por_periodo = true;
    p.inicio = QDate(2027, 3, 1);
    p.fim = QDate(2027, 3, 31);
    const LeituraPdf lido = pdf(p, "inclusao.pdf");
    // Stops here on a wrong page count, because everything below reads page 1 only.
    ASSERT_EQ(lido.paginas, 1);
    const QStringList l = lido.linhas(1);
    // Each text must equal a whole line as read back, not part of one. Empty fields leave no
    // trace, so the row of 52998224725 ends at its reason, and that of 11222333000181, with no
    // reason text, ends at its date.
    for (const QString& esperada :
         {QStringLiteral("LOJA EXEMPLO"), QStringLiteral("Registro de Inclusão [Cheque]"),
          QStringLiteral("01/03/2027 à 31/03/2027"),
          QStringLiteral("CPF/CNPJ Denúncia Motivo Banco Agência 1o.Cheque Quant. Valor Vencimento"),
          QStringLiteral("Nome"), QStringLiteral("Endereço / Telefone"),
          // A whole block: its four lines.
          QStringLiteral("11144477735 10/03/2027 FUNDOS 341 0123 000123 2 1.234,56 28/02/2027"),
          QStringLiteral("ANA SOUZA"), QStringLiteral("RUA DAS FLORES 10 AP 3 CENTRO"),
          QStringLiteral("CAMPINAS SP 13010-000 (19)3232-1000"),
          QStringLiteral("52998224725 05/03/2027 ENCERRADO"), QStringLiteral("11222333000181 20/03/2027"),
          QStringLiteral("3 Registro(s)"),
          QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página 1")})
        EXPECT_TRUE(l.contains(esperada)) << esperada.toStdString() << "\n" << l.join('\n').toStdString();
    // The block's lines in order, headings above the first row.
    EXPECT_LT(l.indexOf("Endereço / Telefone"), l.indexOf("52998224725 05/03/2027 ENCERRADO"));
    // The position of the block's first line; the three lines after it must be the name, the
    // street and the city, with nothing in between.
    const qsizetype bloco = l.indexOf("11144477735 10/03/2027 FUNDOS 341 0123 000123 2 1.234,56 28/02/2027");
    EXPECT_EQ(l.mid(bloco + 1, 3), (QStringList{"ANA SOUZA", "RUA DAS FLORES 10 AP 3 CENTRO",
                                                "CAMPINAS SP 13010-000 (19)3232-1000"}));
    // The document's bold heading column sits at the left margin.
    EXPECT_NEAR(lido.palavra("11144477735").esquerda, 10, 1);
}

// No period is given, so the dates stay unset and por_periodo keeps them out of the query. The
// same document also has an active cheque registration in the sample, so a count of one shows that
// status, type and document all narrow the rows.
TEST_F(RegistrosPdf, ExclusaoPefin) {
    ParametrosRegistros p;
    p.situacao = Situacao::exclusao;
    p.tipo = TipoRegistro::pefin;
    // Bare digits, as the screen would pass them: a direct caller does not go through the screen's
    // clean-up of punctuation.
    p.cic = QStringLiteral("52998224725");
    const LeituraPdf lido = pdf(p, "exclusao.pdf");
    const QStringList l = lido.linhas(1);
    for (const QString& esperada :
         {QStringLiteral("Registro de Exclusão [PEFIN]"), QStringLiteral("52998224725"),
          QStringLiteral("CPF/CNPJ Denúncia Tipo Reg.Geral Nascimento Contrato Vencimento Exclusão"),
          QStringLiteral("Nome Valor"), QStringLiteral("Nome Pai / Mãe"),
          QStringLiteral("52998224725 10/02/2027 18/03/2027"), QStringLiteral("BRUNO ALVES"),
          QStringLiteral("1 Registro(s)")})
        EXPECT_TRUE(l.contains(esperada)) << esperada.toStdString() << "\n" << l.join('\n').toStdString();
}
