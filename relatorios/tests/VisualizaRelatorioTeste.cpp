#include "relatorios/VisualizaRelatorio.h"

#include "relatorios/BorderoConsultas.h"
#include "relatorios/tests/apoio/LeituraPdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

using namespace relatorios;

namespace {

QApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "relatorios_widgets_testes";
    static char* argv[] = {nome, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes the offscreen plugin.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// The summary layout over 150 products' lines: three pages of lines; the chart fits under the
// total on A4 and takes a fourth page on Letter.
DocumentoPosto cento_e_cinquenta_linhas(Papel papel) {
    std::vector<Linha> linhas;
    for (int i = 0; i < 150; ++i)
        linhas.push_back({{QStringLiteral("TIPO_CONSULTA"), int64_t{1 + i % 8}}, {QStringLiteral("QUANTIDADE"), int64_t{10}}});
    FonteVetor fonte(linhas);
    return monta_paginas(TFR_RESUMOHIST(QStringLiteral("LOJA"), rotulos_bordero({})), Pagina{papel, 10, 10}, fonte,
                         QDateTime(QDate(2027, 4, 2), QTime(9, 0)));
}

}  // namespace

TEST(VisualizaRelatorio, ImprimeNaImpressoraComOPapelDoRelatorio) {
    aplicacao();
    const DocumentoPosto doc = cento_e_cinquenta_linhas(Papel::Carta);
    ASSERT_EQ(doc.paginas.size(), 4u);
    QTemporaryDir pasta;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("impresso.pdf")));
    imprime(doc, impressora);

    const teste::LeituraPdf lido = teste::le_pdf(pasta.filePath(QStringLiteral("impresso.pdf")));
    EXPECT_EQ(lido.paginas, 4);
    EXPECT_NEAR(lido.largura, 215.9, 0.5);
    EXPECT_NEAR(lido.altura, 279.4, 0.5);
    EXPECT_TRUE(lido.linhas(3).contains(QStringLiteral("Total 1.500")));
    EXPECT_TRUE(lido.linhas(4).join(u' ').contains(QStringLiteral("Consultas por produto")));
    // Full page: millimetres count from the paper's corner, as in the PDF writer.
    EXPECT_NEAR(lido.palavra(QStringLiteral("SISTEMA"), 2).esquerda, 10, 0.8);
}

TEST(VisualizaRelatorio, VisualizacaoMostraAsPaginasDoRelatorio) {
    aplicacao();
    QPrintPreviewDialog* dialogo = cria_visualizacao(cento_e_cinquenta_linhas(Papel::A4));
    dialogo->show();
    auto* previa = dialogo->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(previa, nullptr);
    previa->updatePreview();
    EXPECT_EQ(previa->pageCount(), 3);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Borderô de Consultas"));
    EXPECT_EQ(dialogo->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    dialogo->close();   // frees it
}
