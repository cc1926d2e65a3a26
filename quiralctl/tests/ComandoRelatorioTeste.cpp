// quiralctl relatorio consultas end to end: a real installation with a few journaled
// consultations, the built program, the PDF read back as text.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "relatorios/tests/apoio/LeituraPdf.h"
#include "shell/comum/ArquivoIni.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Execucao;
using relatorios::teste::consulta_documento;

// Every expected number in these tests comes from the four rows written here. Product 5 has three
// in March 2027 (days 10, 12 and 20) and product 8 has one on 2 April; login 11002 made the one of
// 12 March and 11001 the rest. A row added or moved changes the 3, 1 and 4 that the tests look
// for.
class ComandoRelatorio : public quiralctl::teste::Instalada {
protected:
    void SetUp() override {
        Instalada::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this return the
        // code below would go on to open a database that may not be there.
        if (HasFatalFailure()) return;
        const auto c = conecta();
        const db::Hora hora{9, 15, 0, 0};
        // The fifth argument is the result: the row with "0" on 10 March is the one that passes
        // "--resultado nc" in the filter test, and the row with "1" on 12 March does not.
        for (const auto& consulta : {consulta_documento(5, {2027, 3, 10}, hora, "11144477735", "0", "11001"),
                                     consulta_documento(5, {2027, 3, 12}, hora, "22233344405", "1", "11002"),
                                     consulta_documento(5, {2027, 3, 20}, hora, "33344455560", "0", "11001"),
                                     consulta_documento(8, {2027, 4, 2}, hora, "98765432100", "1", "11001")})
            relatorios::teste::grava_consulta(c->transacao(), consulta);
    }
    QString pdf() const { return em_qt(raiz / "bordero.pdf"); }
    // The fixed part names the same PDF path each time, so a second run within a test replaces the
    // first report. Tests that must run without --pdf, or with another path, spell out their
    // arguments instead.
    QStringList relatorio(const QStringList& mais) const {
        return QStringList{"relatorio", "consultas", "--pasta", em_qt(pasta), "--pdf", pdf()} + mais;
    }
    // The PDF's text, lines with blanks collapsed.
    QStringList linhas() const { return relatorios::teste::le_pdf(pdf()).linhas_todas(); }
};

}  // namespace

// With no options the report is the detailed one, a group per product, covering all four rows.
TEST_F(ComandoRelatorio, DetalhadoAgrupadoPorProduto) {
    const Execucao r = roda(relatorio({}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // Stops here when there is no file, before the PDF reader is given a path that does not exist.
    ASSERT_TRUE(fs::exists(raiz / "bordero.pdf"));
    const QStringList texto = linhas();
    // On a QStringList, contains() compares whole lines, so the title must stand alone on its
    // line; a line that merely includes it would not count.
    EXPECT_TRUE(texto.contains("Borderô de Consultas")) << texto.join('\n').toStdString();
    EXPECT_TRUE(texto.contains("CARTORIAL")) << texto.join('\n').toStdString();
    EXPECT_TRUE(texto.contains("INFO AUTO"));
    // Both counts are whole lines too: three rows of product 5 and one of product 8.
    EXPECT_TRUE(texto.contains("3 Consulta(s)")) << "the Cartorial group's count";
    EXPECT_TRUE(texto.contains("1 Consulta(s)")) << "the Info Auto group's count";
    // The width is in millimetres; half a millimetre of slack absorbs the rounding of PDF points.
    EXPECT_NEAR(relatorios::teste::le_pdf(pdf()).largura, 210, 0.5) << "A4, as installed";
}

// The filters add up, and only the row of 10 March passes them all. The 12 March row has login
// 11002 and result "1", the 20 March row falls after the 15th, and the April row is of product 8
// and outside the period.
TEST_F(ComandoRelatorio, FiltrosDoDetalhado) {
    const Execucao r = roda(relatorio({"--produto", "5", "--login", "11001", "--inicio", "01/03/2027", "--final",
                                       "15/03/2027", "--resultado", "nc", "--ordem", "documento"}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // Joined into one string, contains() looks for a piece of text anywhere, so a filter's
    // description may share its line with other text.
    const QString texto = linhas().join('\n');
    EXPECT_TRUE(texto.contains("01/03/2027 à 15/03/2027")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tipo de consulta: Cartorial"));
    EXPECT_TRUE(texto.contains("Resultado: Nada consta"));
    EXPECT_TRUE(texto.contains("Login: 11001"));
    EXPECT_TRUE(texto.contains("11144477735"));
    // Each document left out is looked for by itself, so a failure names the row that slipped
    // through.
    for (const char* fora : {"22233344405", "33344455560", "98765432100"}) EXPECT_FALSE(texto.contains(fora)) << fora;
    EXPECT_TRUE(texto.contains("1 Consulta(s)"));
}

// The summary, on the paper the installation's configuration names.
TEST_F(ComandoRelatorio, ResumidoNoPapelDaConfiguracao) {
    // The setting has to be in Quiral.ini before the program starts, as no option on the command
    // line carries the paper size.
    quiral::grava_valor_ini(pasta / "Quiral.ini", "Pagina", "Tamanho_papel", "Letter");
    const Execucao r = roda(relatorio({"--resumido"}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    const auto lido = relatorios::teste::le_pdf(pdf());
    // Letter is 8.5 by 11 inches: 8.5 x 25.4 = 215.9 mm wide and 11 x 25.4 = 279.4 mm high. A4
    // would give 210 by 297, well outside the tolerance.
    EXPECT_NEAR(lido.largura, 215.9, 0.5);
    EXPECT_NEAR(lido.altura, 279.4, 0.5);
    const QStringList texto = linhas();
    // One line per product and then the sum: 3 + 1 = 4.
    EXPECT_TRUE(texto.contains("Cartorial 3")) << texto.join('\n').toStdString();
    EXPECT_TRUE(texto.contains("Info Auto 1"));
    EXPECT_TRUE(texto.contains("Total 4"));

    // This run writes over the first PDF. Login 11002 has a single row, so the total drops from 4
    // to 1.
    const Execucao so_login = roda(relatorio({"--resumido", "--login", "11002"}));
    ASSERT_EQ(so_login.codigo, 0) << so_login.erro;
    EXPECT_TRUE(linhas().contains("Total 1"));
}

// A missing paper setting is told on standard error and the report still comes out, on A4.
TEST_F(ComandoRelatorio, PapelAusenteAvisadoEmA4) {
    // The key stays in the file with an empty value, and that counts as missing.
    quiral::grava_valor_ini(pasta / "Quiral.ini", "Pagina", "Tamanho_papel", "");
    const Execucao r = roda(relatorio({"--resumido"}));
    // The exit code is still 0: the message below is a warning, and a script that checks the code
    // sees a report that was made.
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_NE(r.erro.find("Erro ao acessar o arquivo de inicialização do sistema."), std::string::npos) << r.erro;
    EXPECT_NEAR(relatorios::teste::le_pdf(pdf()).largura, 210, 0.5);
}

// The same rows as spreadsheets beside the PDF, in one run: typed cells in the XLSX, the
// Brazilian form in the CSV; a spreadsheet alone needs no PDF.
TEST_F(ComandoRelatorio, PlanilhasXlsxECsv) {
    const QString xlsx = em_qt(raiz / "bordero.xlsx"), csv = em_qt(raiz / "bordero.csv");
    // relatorio() also passes --pdf, so one run produces three files. Product 5 keeps three of the
    // four rows.
    const Execucao r = roda(relatorio({"--xlsx", xlsx, "--csv", csv, "--produto", "5"}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // The count told to the user is of data rows; the header row is not in it.
    EXPECT_NE(r.saida.find(xlsx.toStdString() + ": 3 linha(s)"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find(csv.toStdString() + ": 3 linha(s)"), std::string::npos) << r.saida;
    EXPECT_TRUE(fs::exists(raiz / "bordero.pdf"));
    const auto lida = exportacao::teste::Le_xlsx(xlsx.toStdString());
    // Header plus three rows. An ASSERT, because the cells read below need these rows to exist.
    ASSERT_EQ(lida.linhas(), 4);
    // Rows and columns count from 0, so row 1 is the first consultation and column 1 its date,
    // after the product in column 0. Checking the type as well as the value shows that the cell is
    // a real date and not text that looks like one.
    EXPECT_EQ(lida.celula(1, 1).tipo, QStringLiteral("data"));
    EXPECT_EQ(lida.celula(1, 1).valor, QStringLiteral("10/03/2027"));
    EXPECT_EQ(lida.celula(1, 2).tipo, QStringLiteral("hora"));
    const auto lido = exportacao::teste::Le_csv(csv.toStdString());
    // The byte order mark lets spreadsheet programs recognise the file as UTF-8 and show the
    // accents correctly.
    EXPECT_TRUE(lido.bom);
    ASSERT_EQ(lido.linhas.size(), 4u);
    EXPECT_EQ(lido.linhas[3].mid(0, 4), (QStringList{"CARTORIAL", "20/03/2027", "09:15:00", "33344455560"}));

    // The earlier PDF has to go, or the check after the next run could not tell whether that run
    // had written one.
    fs::remove(raiz / "bordero.pdf");
    const QString resumo = em_qt(raiz / "resumo.csv");
    // Built by hand because relatorio() would add --pdf.
    const Execucao so_csv = roda({"relatorio", "consultas", "--pasta", em_qt(pasta), "--resumido", "--csv", resumo});
    ASSERT_EQ(so_csv.codigo, 0) << so_csv.erro;
    EXPECT_FALSE(fs::exists(raiz / "bordero.pdf"));
    // The whole file is compared: a header and a line per product, with no total line as in the
    // PDF. No product filter is given this time, so Info Auto is back with its one row.
    EXPECT_EQ(exportacao::teste::Le_csv(resumo.toStdString()).linhas,
              (std::vector<QStringList>{{"Consulta", "Quantidade"}, {"Cartorial", "3"}, {"Info Auto", "1"}}));

    // The folder "falta" is never created, and the command must refuse it with exit code 1 rather
    // than make it.
    const Execucao sem_pasta = roda(relatorio({"--xlsx", em_qt(raiz / "falta" / "b.xlsx")}));
    EXPECT_EQ(sem_pasta.codigo, 1);
    EXPECT_NE(sem_pasta.erro.find("a pasta não existe."), std::string::npos) << sem_pasta.erro;
}

// A wrong command line gives exit code 2, told apart from work that failed, which gives 1, and it
// must be noticed before any report is written.
TEST_F(ComandoRelatorio, UsoErradoSai2SemPdf) {
    // The table is inside the test because its arguments need the fixture's folder and PDF path.
    // Each case starts from a command line that would otherwise be accepted and breaks one thing,
    // so the refusal can be traced to it.
    const struct {
        const char* nome;
        QStringList argumentos;
    } casos[] = {
        {"sem --pdf", {"relatorio", "consultas", "--pasta", em_qt(pasta)}},
        {"--xlsx vazio", {"relatorio", "consultas", "--pasta", em_qt(pasta), "--xlsx", ""}},
        {"relatório desconhecido", {"relatorio", "outros", "--pasta", em_qt(pasta), "--pdf", pdf()}},
        {"sem relatório", {"relatorio", "--pasta", em_qt(pasta), "--pdf", pdf()}},
        {"produto fora de 1 a 8", relatorio({"--produto", "9"})},
        {"data inválida", relatorio({"--inicio", "31/02/2027", "--final", "01/03/2027"})},
        {"início sem final", relatorio({"--inicio", "01/03/2027"})},
        {"início depois do final", relatorio({"--inicio", "02/03/2027", "--final", "01/03/2027"})},
        {"ano de dois algarismos", relatorio({"--inicio", "01/03/27", "--final", "31/03/27"})},
        {"login maior que a coluna", relatorio({"--login", "12345678901"})},
        {"resultado desconhecido", relatorio({"--resultado", "xx"})},
        {"ordem no resumido", relatorio({"--resumido", "--ordem", "documento"})},
        {"opção desconhecida", relatorio({"--tudo"})},
    };
    // EXPECT instead of ASSERT lets the remaining cases run after one fails, and the case's name
    // goes into each message. All cases share one PDF path and nothing deletes the file between
    // them, so a PDF left by one case makes the later ones fail as well; look at the first
    // failure.
    for (const auto& c : casos) {
        const Execucao r = roda(c.argumentos);
        EXPECT_EQ(r.codigo, 2) << c.nome << ": " << r.erro;
        EXPECT_NE(r.erro.find("quiralctl relatorio: "), std::string::npos) << c.nome << ": " << r.erro;
        EXPECT_FALSE(fs::exists(raiz / "bordero.pdf")) << c.nome;
    }
}

// Here the command line is correct and the work itself fails, so the code is 1 and not 2.
TEST_F(ComandoRelatorio, FalhasSaem1ComAMensagem) {
    // Not an installation: no database to read.
    const Execucao sem_banco = roda({"relatorio", "consultas", "--pasta", em_qt(raiz / "nada"), "--pdf", pdf()});
    EXPECT_EQ(sem_banco.codigo, 1) << sem_banco.erro;
    EXPECT_NE(sem_banco.erro.find("quiralctl relatorio: "), std::string::npos) << sem_banco.erro;
    EXPECT_FALSE(fs::exists(raiz / "bordero.pdf"));
    // A PDF that cannot be written.
    const Execucao sem_pasta =
        roda({"relatorio", "consultas", "--pasta", em_qt(pasta), "--pdf", em_qt(raiz / "falta" / "b.pdf")});
    // The installation is a good one this time; only the folder meant to receive the PDF is
    // absent.
    EXPECT_EQ(sem_pasta.codigo, 1) << sem_pasta.erro;
    EXPECT_NE(sem_pasta.erro.find("quiralctl relatorio: "), std::string::npos) << sem_pasta.erro;
}
