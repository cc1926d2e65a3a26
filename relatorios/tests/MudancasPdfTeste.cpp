// "Mudanças de Situação" painted to a PDF and read back: title, groups in order, the exposure in
// its right-aligned column.
#include "relatorios/DesenhoRelatorio.h"
#include "relatorios/MudancasSituacao.h"

#include "relatorios/tests/apoio/BancoBordero.h"
#include "relatorios/tests/apoio/LeituraPdf.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace relatorios;

TEST(MudancasPdf, GruposNaOrdemEResponsabilidadeAlinhada) {
    static int argc = 1;
    static char nome[] = "relatorios_pdf_testes";
    static char* argv[] = {nome, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);   // kept to the end, as the other PDF tests

    teste::BancoBordero banco;
    banco.define_param("FOMENTO TESTE", 10, 10);
    for (const auto& [documento, dia, resultado] :
         {std::tuple{"52998224725", 1, "0"}, {"52998224725", 20, "1"}, {"98765432100", 2, "1"}, {"98765432100", 21, "0"}})
        banco.grava(teste::consulta_documento(5, {2027, 3, dia}, {14, 5, 0, 0}, documento, resultado, "11001"));
    const Responsabilidades exposicao{{"52998224725", db::Centavos{123456789}}};
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 4, 1), QTime(8, 0, 0))};

    const QString arquivo = QString::fromStdString((banco.pasta() / "mudancas.pdf").string());
    grava_pdf(MudancasSituacao(banco.transacao(), relogio).monta({}, Papel::A4, &exposicao), arquivo);
    const teste::LeituraPdf lido = teste::le_pdf(arquivo);

    ASSERT_EQ(lido.paginas, 1);
    const QStringList linhas = lido.linhas(1);
    const auto indice = [&](const QString& texto) { return linhas.indexOf(texto); };
    EXPECT_GE(indice("Mudanças de Situação"), 0) << linhas.join('\n').toStdString();
    const qsizetype novas = indice("Novas restrições"), retiradas = indice("Restrições retiradas");
    ASSERT_GE(novas, 0);
    ASSERT_GT(retiradas, novas) << "new restrictions first";
    EXPECT_EQ(linhas.value(novas + 2), "52998224725 Cartorial 01/03/2027 14:05:00 NC 20/03/2027 14:05:00 RG 1.234.567,89");
    EXPECT_EQ(linhas.value(retiradas + 2), "98765432100 Cartorial 02/03/2027 14:05:00 RG 21/03/2027 14:05:00 NC");

    // The exposure ends where its heading ends: the right edge of the printable width.
    const auto titulo = lido.palavra("Responsabilidade");
    const auto valor = lido.palavra("1.234.567,89");
    EXPECT_NEAR(valor.direita, titulo.direita, 0.8);
    EXPECT_NEAR(valor.direita, 200, 1.0);
}
