/*
 * Exercises the history screen from the outside: rows are journaled with their page files, the
 * screen is opened through the registry, and keys are sent as a user would. What comes back is
 * read from the tab caption, the grid, the two page boxes and the focus. Message boxes are
 * scripted in roteiro before the action that raises them, and cumprido then checks that all of
 * them appeared. The clock stands at 20 May 2024, which the screen takes as today.
 */
#include "historico/telas/TF_HISTORICO.h"
#include "historico/telas/tests/apoio/AmbienteHistorico.h"

#include "exportacao/telas/ExportaTela.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quiral::TipoCaixa;

class TelaHistoricoTeste : public testing::Test {
protected:
    AmbienteHistorico amb;
    quiral::RoteiroInstalado roteiro;
    // Initialised from amb, so it must stay declared after it. The pointer does not own the
    // screen, and it dangles once amb.abre opens another or the screen is closed.
    historico::TF_HISTORICO* tela = static_cast<historico::TF_HISTORICO*>(amb.abre("F_HISTORICO"));

    QString aba() { return filho<QTabWidget>(tela, "pg_historico")->tabText(0); }
    QTableView* grade() { return filho<QTableView>(tela, "dbg_historico"); }
    QString pagina_mostrada() { return filho<QTextBrowser>(tela, "wb_historico")->toPlainText(); }
    // F1 takes the same way as the search button; the pending events are then handled so that
    // focus and page are settled before a test looks at them.
    void consulta() {
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
    }
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
};

TEST_F(TelaHistoricoTeste, ComoAbre) {
    EXPECT_EQ(tela->windowTitle(), "Consulta");
    // The caption before any search differs from the one a closed list leaves, which is
    // "&Histórico de Consultas".
    EXPECT_EQ(aba(), "&Histórico");
    EXPECT_EQ(filho<QComboBox>(tela, "cb_consulta")->currentIndex(), -1);
    EXPECT_EQ(filho<QComboBox>(tela, "cb_consulta")->placeholderText(), " Todas");
    EXPECT_FALSE(filho<QDateEdit>(tela, "dtp_inicio")->isEnabled());
    EXPECT_EQ(filho<QDateEdit>(tela, "dtp_final")->date(), amb.relogio.hoje());
    EXPECT_TRUE(filho<QRadioButton>(tela, "rg_ordem_0")->isChecked());
    EXPECT_TRUE(filho<QRadioButton>(tela, "rg_resultado_0")->isChecked());
    // click() and not setChecked(), because the dates are enabled from the clicked signal.
    filho<QCheckBox>(tela, "cb_periodo")->click();
    EXPECT_TRUE(filho<QDateEdit>(tela, "dtp_inicio")->isEnabled());
}

// No filter: the whole journal, newest first, the first row's page shown; one character typed
// in the document then closes the list.
TEST_F(TelaHistoricoTeste, SemFiltroListaTudoEUmFiltroMudadoFechaALista) {
    // Journaled out of date order, 1, 19 and 10 May, so that the list has to sort: row 0 is 19 May
    // and row 2 is 1 May.
    amb.consulta(QDate(2024, 5, 1), "5", false, "11144477735");
    amb.consulta(QDate(2024, 5, 19), "5", true, "52998224725");
    amb.consulta(QDate(2024, 5, 10), "2", false, "98765432100");
    consulta();
    EXPECT_EQ(aba(), "&Histórico de Consultas [ 3 registros ]");
    EXPECT_EQ(grade()->model()->rowCount(), 3);
    EXPECT_EQ(grade()->currentIndex().row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), grade());
    EXPECT_TRUE(pagina_mostrada().contains("52998224725 ATENÇÃO")) << pagina_mostrada().toStdString();
    // The small box shows the page's text, not its markup.
    const QString texto_pagina = filho<QPlainTextEdit>(tela, "me_pagina")->toPlainText();
    EXPECT_TRUE(texto_pagina.contains("52998224725 ATENÇÃO")) << texto_pagina.toStdString();
    EXPECT_FALSE(texto_pagina.contains('<')) << texto_pagina.toStdString();

    grade()->setCurrentIndex(grade()->model()->index(2, 0));
    EXPECT_TRUE(pagina_mostrada().contains("11144477735")) << "the oldest comes last";

    auto* cic = filho<QLineEdit>(tela, "dbe_cic");
    cic->setFocus();
    // A real key press is needed, as the list closes on textEdited, which setText does not emit.
    QTest::keyClick(cic, Qt::Key_5);
    EXPECT_EQ(aba(), "&Histórico de Consultas");
    EXPECT_EQ(grade()->model()->rowCount(), 0);
    EXPECT_TRUE(pagina_mostrada().isEmpty());
}

// A CNPJ pasted with its punctuation and blanks keeps all its digits and finds its rows.
TEST_F(TelaHistoricoTeste, DocumentoColadoComPontuacaoEEspacos) {
    amb.consulta(QDate(2024, 5, 1), "6", false, "11222333000181");
    amb.consulta(QDate(2024, 5, 2), "5", false, "52998224725");
    auto* cic = filho<QLineEdit>(tela, "dbe_cic");
    cic->setFocus();
    QApplication::clipboard()->setText(QStringLiteral(" 11.222.333/0001-81 "));
    QTest::keyClick(cic, Qt::Key_V, Qt::ControlModifier);
    // The blanks are gone but the punctuation still stands: all 18 characters fit the box.
    EXPECT_EQ(cic->text(), "11.222.333/0001-81");
    consulta();
    cumprido();
    // The search moved the focus off the box, and leaving it wrote back the 14 digits kept in the
    // filter.
    EXPECT_EQ(cic->text(), "11222333000181");
    EXPECT_EQ(aba(), "&Histórico de Consultas [ 1 registro ]");
}

TEST_F(TelaHistoricoTeste, RecusasEListaVazia) {
    amb.consulta(QDate(2024, 5, 19), "5", true);

    // A document of another person: no rows.
    filho<QLineEdit>(tela, "dbe_cic")->setText("11144477735");
    // setText raises no edit signal, but the search compares the box with the filter and so still
    // takes the new document.
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Atenção"), QStringLiteral("Não existem informações para os parâmetros solicitados."));
    consulta();
    cumprido();
    EXPECT_EQ(aba(), "&Histórico de Consultas");

    // A period that ends before it starts.
    filho<QCheckBox>(tela, "cb_periodo")->click();
    // One day after the end date, which still holds the clock's 20 May.
    filho<QDateEdit>(tela, "dtp_inicio")->setDate(QDate(2024, 5, 21));
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("A data inicial não pode ser superior a data final."));
    consulta();
    cumprido();
    EXPECT_EQ(QApplication::focusWidget(), filho<QDateEdit>(tela, "dtp_inicio"));

    // A window the gate granted no consult right.
    amb.direitos.consulta = false;
    // The rights are handed over when a screen is created, so a new one is opened. That frees the
    // former screen, and tela has to be set again.
    tela = static_cast<historico::TF_HISTORICO*>(amb.abre("F_HISTORICO"));
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Usuário sem permissão para consultar histórico."));
    consulta();
    cumprido();

    // A document that fails the rule.
    amb.direitos.consulta = true;
    tela = static_cast<historico::TF_HISTORICO*>(amb.abre("F_HISTORICO"));
    // By the CPF rule 123456789 calls for the check digits 09, so 01 is refused.
    filho<QLineEdit>(tela, "dbe_cic")->setText("12345678901");
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Documento inválido."));
    consulta();
    cumprido();
    // The box did not have the focus before; the refusal put it there.
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, "dbe_cic"));
}

// A journal page as the bureau's answer is kept: the operator line over the bureau's own page.
TEST_F(TelaHistoricoTeste, APaginaGuardadaAparecePelaSuaLeituraNaoPelasMarcas) {
    const auto caminho = amb.consulta(QDate(2024, 5, 19), "5", true, "52998224725");
    QFile arquivo(QString::fromStdString(caminho));
    // Replaces the page the journal wrote, under the same path, so the row now leads to this
    // content.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The byte \xe1 is "á" in Latin-1 and is not valid UTF-8 before "r", so the name below reads
    // correctly only if the page is decoded as a single-byte text.
    arquivo.write("<font face=\"verdana\" size=\"2\"> Usu\xe1rio: MARIA  </font> <hr>"
                  "<html><head><title>Cartorial</title></head><body><p>52998224725 CONSTA PROTESTO</p></body></html>\r\n");
    arquivo.close();
    consulta();
    // Both boxes are held to the same rule: words from both parts of the page, and neither tags
    // nor attribute values.
    for (const QString& texto : {pagina_mostrada(), filho<QPlainTextEdit>(tela, "me_pagina")->toPlainText()}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Usuário: MARIA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("52998224725 CONSTA PROTESTO")) << texto.toStdString();
        EXPECT_FALSE(texto.contains('<') || texto.contains("verdana")) << texto.toStdString();
    }
}

// F1 with a document that fails its rule still in its box: refused once, the box keeps the focus.
TEST_F(TelaHistoricoTeste, DocumentoInvalidoNaCaixaERecusadoUmaVez) {
    auto* cic = filho<QLineEdit>(tela, "dbe_cic");
    cic->setFocus();
    QTest::keyClicks(cic, "12345678901");
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Documento inválido."));
    QTest::keyClick(cic, Qt::Key_F1);
    processa_eventos();
    cumprido();
    // The search checks the document before it moves the focus. In the other order, leaving the
    // box would raise a second refusal.
    EXPECT_EQ(roteiro->caixas().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), cic);

    // Leaving the box is still refused.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Documento inválido."));
    sai(cic);
    processa_eventos();
    cumprido();
    // caixas() keeps the boxes of the whole test, so the refusal on leaving makes two.
    EXPECT_EQ(roteiro->caixas().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), cic);
}

TEST_F(TelaHistoricoTeste, SaidaPorF3FechaAJanelaFilha) {
    QMdiArea mdi;
    // The subwindow becomes the parent of the screen, so closing has to take both away. The
    // environment holds the screen by QPointer and will not delete it again.
    QMdiSubWindow* janela = mdi.addSubWindow(tela);
    mdi.show();
    janela->show();
    tela->activateWindow();
    filho<QLineEdit>(tela, "dbe_cic")->setFocus();
    processa_eventos();
    // QPointer turns null when the widget is destroyed, which a plain pointer could not show.
    QPointer<QWidget> aberta = tela;
    QTest::keyClick(filho<QLineEdit>(tela, "dbe_cic"), Qt::Key_F3);
    processa_eventos();
    EXPECT_TRUE(aberta.isNull()) << "freed on close";
    EXPECT_TRUE(mdi.subWindowList().isEmpty());
}

// A row whose page file is gone: the file's error, and the browser keeps the page it had.
TEST_F(TelaHistoricoTeste, PaginaQueFaltaMantemAAnterior) {
    amb.consulta(QDate(2024, 5, 19), "5", true, "52998224725");
    // The older row, so it is listed second: the search shows the 19 May page first and meets no
    // error.
    const auto sumida = amb.consulta(QDate(2024, 5, 1), "5", false, "11144477735");
    std::filesystem::remove(sumida);
    consulta();
    ASSERT_EQ(grade()->model()->rowCount(), 2);
    // Scripted only after the search, which shows that listing alone does not read this row's
    // page.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory")
                                         .arg(QString::fromStdString(sumida)));
    // The page is read within this call, so the box has already been answered when cumprido runs.
    grade()->setCurrentIndex(grade()->model()->index(1, 0));
    cumprido();
    EXPECT_TRUE(pagina_mostrada().contains("52998224725"));
}

// F4 writes every row of the filter on screen, with no list open, to the file the dialog gives;
// a folder that does not exist is told in Portuguese.
TEST_F(TelaHistoricoTeste, ExportaGravaAPlanilhaDoFiltro) {
    amb.consulta(QDate(2024, 5, 1), "5", false, "11144477735", "11001");
    amb.consulta(QDate(2024, 5, 19), "2", true, "52998224725", "11002", QTime(9, 15, 30));
    amb.consulta(QDate(2024, 5, 10), "5", false, "98765432100", "11002");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("historico.xlsx"));
    auto* exporta = tela->findChild<exportacao::ExportaTela*>();
    ASSERT_NE(exporta, nullptr);
    QString sugestao;
    // Stands in for the file dialog and notes the suggested name. It refers to local variables, so
    // they must outlive the key press.
    exporta->escolhe_arquivo = [&](QWidget*, const QString& s) {
        sugestao = s;
        return arquivo;
    };
    // Two of the three rows carry this login, hence the 2 in the message. No search is run: the
    // export reads the box itself.
    filho<QLineEdit>(tela, "dbe_login")->setText("11002");
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Planilha"), exportacao::Texto_planilha_gravada(2, arquivo));
    QTest::keyClick(tela, Qt::Key_F4);
    processa_eventos();
    cumprido();
    EXPECT_EQ(sugestao, QStringLiteral("Historico.xlsx"));
    const auto lida = exportacao::teste::Le_xlsx(arquivo.toStdString());
    ASSERT_EQ(lida.linhas(), 3);
    EXPECT_EQ(lida.celula(1, 2).tipo, QStringLiteral("data"));
    EXPECT_EQ(lida.celula(1, 2).valor, QStringLiteral("19/05/2024"));
    EXPECT_EQ(lida.celula(1, 3).valor, QStringLiteral("09:15:30"));
    EXPECT_EQ(lida.celula(2, 4).valor, QStringLiteral("98765432100"));

    // The temporary folder exists but "falta" inside it was not created, so the write must fail on
    // the folder.
    const QString falta = pasta.filePath(QStringLiteral("falta/h.csv"));
    exporta->escolhe_arquivo = [&](QWidget*, const QString&) { return falta; };
    roteiro->espera(TipoCaixa::Erro,
                    QStringLiteral("Não foi possível gravar a planilha \"%1\": a pasta não existe.").arg(falta));
    QTest::keyClick(tela, Qt::Key_F4);
    processa_eventos();
    cumprido();
}

}  // namespace
