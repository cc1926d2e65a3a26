// quiralctl relatorio mudancas end to end: a real installation with journaled consultations, a
// factoring database the installation points at, the built program, the PDF read back as text.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "consulta/lote/DemoFactoring.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "relatorios/tests/apoio/LeituraPdf.h"
#include "shell/comum/ArquivoIni.h"

#include "exportacao/tests/apoio/LeituraPlanilha.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Execucao;
using relatorios::teste::consulta_documento;

// Each test starts from three documents whose situation changes once. The factoring database is
// left out of SetUp, since a report without it must be testable too; tests that need it call
// com_factoring before running the program.
class ComandoRelatorioMudancas : public quiralctl::teste::Instalada {
protected:
    void SetUp() override {
        Instalada::SetUp();
        if (HasFatalFailure()) return;
        const auto c = conecta();
        const db::Hora hora{9, 15, 0, 0};
        // Each document has two consultations with opposite situations, where "0" prints as NC and
        // "1" as RG. 52998224725 goes from NC to RG, a new restriction; 98765432100 goes from RG
        // to NC, a lifted one. 11144477735 also changes in March, but under product 8, so a filter
        // on product 5 must drop it.
        for (const auto& consulta : {consulta_documento(5, {2027, 3, 1}, hora, "52998224725", "0", "11001"),
                                     consulta_documento(5, {2027, 3, 12}, hora, "52998224725", "1", "11001"),
                                     consulta_documento(5, {2027, 3, 2}, hora, "98765432100", "1", "11001"),
                                     consulta_documento(5, {2027, 3, 20}, hora, "98765432100", "0", "11001"),
                                     consulta_documento(8, {2027, 3, 3}, hora, "11144477735", "0", "11001"),
                                     consulta_documento(8, {2027, 3, 4}, hora, "11144477735", "1", "11001")})
            relatorios::teste::grava_consulta(c->transacao(), consulta);
    }
    QString pdf() const { return em_qt(raiz / "mudancas.pdf"); }
    // --pdf is part of every list built here, so a run without a PDF has to spell out its own
    // arguments.
    QStringList relatorio(const QStringList& mais) const {
        return QStringList{"relatorio", "mudancas", "--pasta", em_qt(pasta), "--pdf", pdf()} + mais;
    }
    // Lines are joined with \n, so an expected text must fit within one printed line of the PDF.
    QString texto() const { return relatorios::teste::le_pdf(pdf()).linhas_todas().join('\n'); }

    // A factoring database where 52998224725 owes two open titles, named in the installation.
    void com_factoring() {
        // The folder has to exist before the database file is created inside it.
        const fs::path dir = raiz / "korvex";
        fs::create_directories(dir);
        db::Conexao korvex;
        korvex.define_nome((dir / "Dados.gdb").string());
        korvex.cria_banco();
        auto& t = korvex.transacao();
        consulta::Cria_tabelas_factoring(t);
        t.inicia_se_inativa();
        // The open titles add up to 700.00 + 77.77 = 777.77, the exposure the reports must show.
        // They differ in kind and fall due on either side of March 2027, so a sum that dropped one
        // by kind or due date would be noticed. 98765432100 is not in SACADO and therefore owes
        // nothing here.
        for (const char* sql : {"INSERT INTO CEDENTE VALUES (1, 'Alfa Fomento Mercantil Ltda')",
                                "INSERT INTO SACADO VALUES (1, '52998224725')",
                                "INSERT INTO OPEITE VALUES (1, 1, 700.00, 'DO', '2027-05-10', NULL, 'F', 0, 'DUP')",
                                "INSERT INTO OPEITE VALUES (1, 1, 77.77, 'IN', '2026-12-10', NULL, 'F', 0, 'CHE')"})
            t.executa_direto(sql);
        // The program reads this database from another process, which cannot see uncommitted rows,
        // so the commit must come before the run.
        t.commit();
        korvex.desconecta();
        // The setting holds the folder, not the path of Dados.gdb. The second key, set to Sim,
        // goes with it to bring the factoring database into the report.
        quiral::grava_valor_ini(pasta / "Quiral.ini", "Servidor", "Endereco_korvexIB", dir.string());
        quiral::grava_valor_ini(pasta / "Quiral.ini", "Servidor", "korvexIB", "Sim");
    }
};

}  // namespace

TEST_F(ComandoRelatorioMudancas, ProdutoEPeriodoComResponsabilidadeDoFactoring) {
    com_factoring();
    // The period includes its first day: the 01/03/2027 consultation is the starting situation of
    // the first expected row.
    const Execucao r = roda(relatorio({"--produto", "5", "--inicio", "01/03/2027", "--final", "31/03/2027"}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // The whole output is compared, so an extra line or a second page would fail.
    EXPECT_EQ(r.saida, pdf().toStdString() + ": 1 página(s)\n");
    const QString t = texto();
    for (const char* esperado : {"Mudanças de Situação", "01/03/2027 à 31/03/2027", "Tipo de consulta: Cartorial",
                                 "Responsabilidade",
                                 "52998224725 Cartorial 01/03/2027 09:15:00 NC 12/03/2027 09:15:00 RG 777,77",
                                 "98765432100 Cartorial 02/03/2027 09:15:00 RG 20/03/2027 09:15:00 NC"})
        EXPECT_TRUE(t.contains(esperado)) << esperado << "\n" << t.toStdString();
    // New restrictions are printed ahead of the lifted ones, whatever the documents' numbers.
    EXPECT_LT(t.indexOf("Novas restrições"), t.indexOf("Restrições retiradas"));
    EXPECT_FALSE(t.contains("11144477735")) << "another product";
}

// The same rows as spreadsheets, without a PDF: dates, times and the exposure typed in the XLSX,
// the Brazilian form in the CSV.
TEST_F(ComandoRelatorioMudancas, PlanilhasComResponsabilidade) {
    com_factoring();
    const QString xlsx = em_qt(raiz / "mudancas.xlsx"), csv = em_qt(raiz / "mudancas.csv");
    // No period is given, so product 5 alone selects the rows.
    const Execucao r = roda({"relatorio", "mudancas", "--pasta", em_qt(pasta), "--produto", "5", "--xlsx", xlsx,
                             "--csv", csv});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_FALSE(fs::exists(raiz / "mudancas.pdf"));
    const auto lida = exportacao::teste::Le_xlsx(xlsx.toStdString());
    // One header row plus the two documents of product 5. Cells are addressed by row and column
    // from 0, so column 9 is the tenth.
    ASSERT_EQ(lida.linhas(), 3);
    EXPECT_EQ(lida.celula(0, 9).valor, QStringLiteral("Responsabilidade"));
    EXPECT_EQ(lida.celula(1, 0).valor, QStringLiteral("52998224725"));
    // As a number, a document would lose its leading zeros.
    EXPECT_EQ(lida.celula(1, 0).tipo, QStringLiteral("texto"));
    EXPECT_EQ(lida.celula(1, 2).tipo, QStringLiteral("data"));
    EXPECT_EQ(lida.celula(1, 2).valor, QStringLiteral("01/03/2027"));
    EXPECT_EQ(lida.celula(1, 6).tipo, QStringLiteral("hora"));
    EXPECT_EQ(lida.celula(1, 9).tipo, QStringLiteral("numero"));
    // The typed number reads back with a decimal point, while the CSV below carries the same
    // amount as 777,77.
    EXPECT_EQ(lida.celula(1, 9).valor, QStringLiteral("777.77"));
    // The cell is empty rather than 0, which keeps "no debtor" apart from "owes nothing".
    EXPECT_EQ(lida.celula(2, 9).tipo, QStringLiteral("vazio")) << "not a debtor there";
    const auto lido = exportacao::teste::Le_csv(csv.toStdString());
    ASSERT_EQ(lido.linhas.size(), 3u);
    EXPECT_EQ(lido.linhas[1], (QStringList{"52998224725", "Cartorial", "01/03/2027", "09:15:00", "NC", "12/03/2027",
                                           "09:15:00", "RG", "Nova restrição", "777,77"}));
    // mid(0, 9) takes columns 0 to 8, leaving the exposure column of a document that is not a
    // debtor out of the comparison.
    EXPECT_EQ(lido.linhas[2].mid(0, 9), (QStringList{"98765432100", "Cartorial", "02/03/2027", "09:15:00", "RG",
                                                     "20/03/2027", "09:15:00", "NC", "Restrição retirada"}));
}

TEST_F(ComandoRelatorioMudancas, SemFactoringNemFiltrosEUsoErrado) {
    // Without filters the product 8 document is listed too, and without com_factoring the exposure
    // column must vanish altogether.
    const Execucao r = roda(relatorio({}));
    ASSERT_EQ(r.codigo, 0) << r.erro;
    const QString t = texto();
    EXPECT_TRUE(t.contains("11144477735 Info Auto 03/03/2027 09:15:00 NC 04/03/2027 09:15:00 RG")) << t.toStdString();
    EXPECT_FALSE(t.contains("Responsabilidade")) << "no factoring database configured";

    // Each list is wrong in one way: a product the report does not accept, a start without its
    // end, and an option that does not belong to this report. All three must end in code 2.
    for (const QStringList& errado : {QStringList{"--produto", "9"}, QStringList{"--inicio", "01/03/2027"},
                                      QStringList{"--login", "11001"}}) {
        const Execucao e = roda(relatorio(errado));
        EXPECT_EQ(e.codigo, 2) << errado.join(' ').toStdString() << e.erro;
    }
    const Execucao ajuda = roda({"relatorio", "--help"});
    EXPECT_NE(ajuda.saida.find("quiralctl relatorio mudancas [--pdf ARQUIVO] [--xlsx ARQUIVO]"), std::string::npos) << ajuda.saida;
}
