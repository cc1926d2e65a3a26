/*
 * Writes small tables through the XLSX and CSV writers and reads the files back, so the checks
 * fall on what ended up on disk and not on writer state. The shared table and rows go through one
 * helper that opens, writes and closes; tests that need a sheet limit, an abandoned file or a
 * model drive the writer themselves. Files live in the fixture's temporary folder, and Le_xlsx and
 * Le_csv turn them back into cells or fields. The remaining tests hold the error side: Portuguese
 * messages, refusal of a wrongly typed cell, and no file left behind by an unfinished writer.
 */
#include "exportacao/ErrosXlsx.h"
#include "exportacao/EscritaCsv.h"
#include "exportacao/EscritaXlsx.h"
#include "exportacao/FormatoPlanilha.h"
#include "exportacao/ModeloPlanilha.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"

#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <filesystem>

namespace {

using namespace exportacao;
using exportacao::teste::Le_csv;
using exportacao::teste::Le_xlsx;

// The column kinds are a contract with the rows below: cell n of a row must hold the type of
// column n, or be std::monostate for an empty cell.
const TabelaPlanilha tabela{QStringLiteral("Histórico"),
                            {{QStringLiteral("Nome"), TipoColuna::texto},
                             {QStringLiteral("Quantidade"), TipoColuna::inteiro},
                             {QStringLiteral("Valor"), TipoColuna::dinheiro},
                             {QStringLiteral("Data"), TipoColuna::data},
                             {QStringLiteral("Hora"), TipoColuna::hora}}};

// Each row carries an edge: a leap day with accents, quotes and a semicolon with negative values,
// a digit string with leading zeros followed by empty cells, and a line break with zero, midnight
// and a 15-digit amount. Money is in centavos, so 123456 reads back as 1234.56 and -5 as -0.05.
const std::vector<LinhaPlanilha> linhas{
    {QStringLiteral("José Conceição"), int64_t{12}, db::Centavos{123456}, QDate(2024, 2, 29), QTime(8, 5, 9)},
    {QStringLiteral("Loja \"Boa\"; Filial"), int64_t{-3}, db::Centavos{-5}, QDate(1999, 12, 31), QTime(23, 59, 59)},
    {QStringLiteral("00123456789"), std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}},
    {QStringLiteral("duas\nlinhas"), int64_t{0}, db::Centavos{999'999'999'999'999}, QDate(2026, 1, 1), QTime(0, 0, 0)},
};

class PlanilhaTeste : public testing::Test {
protected:
    std::string arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)).toStdString(); }
    // Keeps the order the writers expect: abre with the columns, one linha per row, then fecha. A
    // writer destroyed without fecha leaves no file, as a test below demands.
    void grava(SaidaPlanilha& saida) {
        saida.abre(tabela);
        for (const auto& l : linhas) saida.linha(l);
        saida.fecha();
    }
    // A new folder for each test, removed with the fixture, so file names can repeat between
    // tests.
    QTemporaryDir pasta;
};

TEST_F(PlanilhaTeste, XlsxGuardaNumerosDatasEHorasComoTais) {
    const std::string caminho = arquivo("h.xlsx");
    EscritaXlsx saida(QString::fromStdString(caminho));
    grava(saida);
    // Counts data rows only; the sheet read back has 5 rows because the titles take row 0.
    EXPECT_EQ(saida.linhas(), 4);

    const auto lida = Le_xlsx(caminho);
    ASSERT_EQ(lida.folhas, std::vector<QString>{QStringLiteral("Histórico")});
    ASSERT_EQ(lida.linhas(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(lida.celula(0, c).tipo, QStringLiteral("texto"));
        EXPECT_EQ(lida.celula(0, c).valor, tabela.colunas[size_t(c)].titulo);
    }
    // Row 0 is the titles, so linha n here is linhas[n - 1]. A null formato means the number
    // format is not checked for that cell. The line break is expected as a backslash and an n,
    // because the reader receives one cell per text line and a raw break would split the record.
    struct Caso { int linha, coluna; const char* tipo; const char* valor; const char* formato; };
    const Caso casos[] = {
        {1, 0, "texto", "José Conceição", nullptr},
        {1, 1, "numero", "12", nullptr},
        {1, 2, "numero", "1234.56", "#,##0.00"},
        {1, 3, "data", "29/02/2024", "dd/mm/yyyy"},
        {1, 4, "hora", "08:05:09", "hh:mm:ss"},
        {2, 0, "texto", "Loja \"Boa\"; Filial", nullptr},
        {2, 1, "numero", "-3", nullptr},
        {2, 2, "numero", "-0.05", "#,##0.00"},
        {2, 3, "data", "31/12/1999", "dd/mm/yyyy"},
        {2, 4, "hora", "23:59:59", "hh:mm:ss"},
        {3, 0, "texto", "00123456789", nullptr},   // a document keeps its leading zero
        {3, 1, "vazio", "", nullptr},
        {3, 2, "vazio", "", nullptr},
        {4, 0, "texto", "duas\\nlinhas", nullptr},
        {4, 1, "numero", "0", nullptr},
        {4, 2, "numero", "9999999999999.99", "#,##0.00"},   // the largest NUMERIC(15,2), every digit
        {4, 4, "hora", "00:00:00", "hh:mm:ss"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "linha " << c.linha << " coluna " << c.coluna);
        const auto celula = lida.celula(c.linha, c.coluna);
        EXPECT_EQ(celula.tipo.toStdString(), c.tipo);
        EXPECT_EQ(celula.valor.toStdString(), c.valor);
        if (c.formato) {
            EXPECT_EQ(celula.formato.toStdString(), c.formato);
        }
    }
}

TEST_F(PlanilhaTeste, XlsxContinuaEmNovaFolhaQuandoUmaEnche) {
    const std::string caminho = arquivo("folhas.xlsx");
    // The 3 limits data rows per sheet, titles not counted. Eight rows split as 3, 3 and 2, which
    // with a title row on each sheet gives the 4, 4 and 3 checked below.
    EscritaXlsx saida(QString::fromStdString(caminho), 3);
    TabelaPlanilha t = tabela;
    t.nome = QStringLiteral("Registro de Inclusão [Cheque]: todos os registros");
    saida.abre(t);
    for (int i = 0; i < 2; ++i)
        for (const auto& l : linhas) saida.linha(l);
    saida.fecha();

    const auto lida = Le_xlsx(caminho);
    ASSERT_EQ(lida.folhas.size(), 3u);
    // Excel allows 31 characters in a sheet name and forbids brackets and colons, so these become
    // parentheses and a dash. The cut would fall just after the space that follows the dash, and
    // the expected name drops that space, leaving 30 characters.
    EXPECT_EQ(lida.folhas[0], QStringLiteral("Registro de Inclusão (Cheque)-"));
    // The suffix counts towards the 31: the base is cut to 27 characters to make room for the 4 of
    // " (2)".
    EXPECT_EQ(lida.folhas[1], QStringLiteral("Registro de Inclusão (Chequ (2)"));
    EXPECT_EQ(lida.folhas[2], QStringLiteral("Registro de Inclusão (Chequ (3)"));
    EXPECT_EQ(lida.linhas(lida.folhas[0]), 4);
    EXPECT_EQ(lida.linhas(lida.folhas[1]), 4);
    EXPECT_EQ(lida.linhas(lida.folhas[2]), 3);
    EXPECT_EQ(lida.celula(0, 2, lida.folhas[2]).valor, QStringLiteral("Valor"));   // the titles again
    // Row 2 of the third sheet is the eighth row written, which is the last of the second pass
    // over linhas: no row is lost or repeated at a sheet change.
    EXPECT_EQ(lida.celula(2, 0, lida.folhas[2]).valor, QStringLiteral("duas\\nlinhas"));
}

TEST_F(PlanilhaTeste, CsvNaFormaDasPlanilhasBrasileiras) {
    const std::string caminho = arquivo("h.csv");
    EscritaCsv saida(QString::fromStdString(caminho));
    grava(saida);

    const auto lido = Le_csv(caminho);
    EXPECT_TRUE(lido.bom);
    EXPECT_TRUE(lido.crlf);
    // Decimal comma without a thousands separator, and empty fields for empty cells. The row with
    // the line break must still come back as one row.
    const std::vector<QStringList> esperado{
        {"Nome", "Quantidade", "Valor", "Data", "Hora"},
        {"José Conceição", "12", "1234,56", "29/02/2024", "08:05:09"},
        {"Loja \"Boa\"; Filial", "-3", "-0,05", "31/12/1999", "23:59:59"},
        {"00123456789", "", "", "", ""},
        {"duas\nlinhas", "0", "9999999999999,99", "01/01/2026", "00:00:00"},
    };
    EXPECT_EQ(lido.linhas, esperado);

    // The quoting as the bytes stand: only the fields that need it.
    QFile f(QString::fromStdString(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\r\n\"Loja \"\"Boa\"\"; Filial\";-3;-0,05;"));
    // Inside the quotes the break stays a bare LF; only the end of a row is CR LF.
    EXPECT_TRUE(bytes.contains("\r\n\"duas\nlinhas\";0;"));
    EXPECT_TRUE(bytes.contains("\r\nJos\xC3\xA9 Concei\xC3\xA7\xC3\xA3o;12;"));
}

TEST_F(PlanilhaTeste, ArquivoQueNaoPodeSerCriadoDizPorqueEmPortugues) {
    // The folder "falta" is never created, so opening must fail, and already in Cria_saida, before
    // any row is written. The ending of the name picks the writer, and both must give the same
    // sentence.
    for (const char* nome : {"falta/h.xlsx", "falta/h.csv"}) {
        SCOPED_TRACE(nome);
        try {
            Cria_saida(QString::fromStdString(arquivo(nome)));
            ADD_FAILURE() << "sem erro";
        } catch (const ErroExportacao& e) {
            EXPECT_EQ(std::string(e.what()), "Não foi possível gravar a planilha \"" + arquivo(nome) + "\": a pasta não existe.");
        }
    }
}

TEST_F(PlanilhaTeste, PlanilhaAbandonadaNaoDeixaArquivo) {
    for (const char* nome : {"meio.xlsx", "meio.csv"}) {
        {
            // The inner block matters: the writer has to be destroyed, without fecha, before the
            // file's absence is checked.
            auto saida = Cria_saida(QString::fromStdString(arquivo(nome)));
            saida->abre(tabela);
            saida->linha(linhas[0]);
            // A cell of another kind is the caller's mistake.
            EXPECT_THROW(saida->linha({db::Centavos{1}, int64_t{12}, std::monostate{}, std::monostate{},
                                       std::monostate{}}),
                         std::logic_error);
        }
        EXPECT_FALSE(std::filesystem::exists(arquivo(nome))) << nome;
    }
}

TEST(ErrosXlsx, CadaCodigoTemFraseEmPortugues) {
    // Walks the library's own range of codes, so a code added by a newer libxlsxwriter fails here
    // until it gets a sentence.
    for (int erro = LXW_NO_ERROR + 1; erro < LXW_MAX_ERRNO; ++erro) {
        const QString texto = Texto_erro_xlsx(erro);
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_NE(texto.toStdString(), lxw_strerror(lxw_error(erro)));
        // The word "biblioteca" is taken as the mark of the generic fallback sentence, so a
        // specific sentence must not use it.
        EXPECT_FALSE(texto.contains(QStringLiteral("biblioteca"))) << erro << " sem frase própria";
    }
}

TEST_F(PlanilhaTeste, ModeloSaiPeloCabecalhoComOsTiposQueMostra) {
    QStandardItemModel modelo(0, 5);
    modelo.setHorizontalHeaderLabels({"CPF / CNPJ", "Valor", "Vencimento", "Misturada", "Oculta"});
    modelo.appendRow({new QStandardItem("01234567890"), new QStandardItem("1.234,56"), new QStandardItem("05/03/2024"),
                      new QStandardItem("10,00"), new QStandardItem("x")});
    // The empty Valor must not turn the column into text: the cell reads back as "vazio" while the
    // amount above it stays a number.
    modelo.appendRow({new QStandardItem("12345678000195"), new QStandardItem(""), new QStandardItem("31/12/2025"),
                      new QStandardItem("31/12/2025"), new QStandardItem("y")});
    const std::string caminho = arquivo("lote.xlsx");
    auto saida = Cria_saida(QString::fromStdString(caminho));
    modelo.appendRow({new QStandardItem("oculta"), new QStandardItem("x")});   // a row the view hides
    // Nothing here calls fecha and the file is read while saida is still alive, so Exporta_modelo
    // has to finish the file itself. The predicate drops row 2, whose "x" under Valor would
    // otherwise put text in a money column.
    Exporta_modelo(modelo, QStringLiteral("Lote"), *saida, {0, 1, 2, 3}, [](int linha) { return linha < 2; });

    const auto lida = Le_xlsx(caminho);
    ASSERT_EQ(lida.linhas(), 3);
    EXPECT_EQ(lida.celula(0, 3).valor, QStringLiteral("Misturada"));
    EXPECT_EQ(lida.celula(0, 4).tipo, QStringLiteral("vazio"));   // only the columns asked for
    EXPECT_EQ(lida.celula(1, 0).tipo, QStringLiteral("texto"));
    // A column of digits without money or date form stays text, which keeps the leading zero of
    // the document.
    EXPECT_EQ(lida.celula(1, 0).valor, QStringLiteral("01234567890"));
    EXPECT_EQ(lida.celula(1, 1).tipo, QStringLiteral("numero"));
    EXPECT_EQ(lida.celula(1, 1).valor, QStringLiteral("1234.56"));
    EXPECT_EQ(lida.celula(2, 1).tipo, QStringLiteral("vazio"));
    EXPECT_EQ(lida.celula(2, 2).tipo, QStringLiteral("data"));
    EXPECT_EQ(lida.celula(2, 2).valor, QStringLiteral("31/12/2025"));
    EXPECT_EQ(lida.celula(1, 3).tipo, QStringLiteral("texto"));   // money and a date in one column
    EXPECT_EQ(lida.celula(1, 3).valor, QStringLiteral("10,00"));
}

}  // namespace
