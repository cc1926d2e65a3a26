/*
 * Checks the consultation report by writing it to a real PDF and reading that file back. A fixture
 * fills a temporary database with consultations, a fixed clock gives the print time, and pdf()
 * chains the layout, the PDF writer and the reader into one call. The tests then compare page
 * counts, text lines, word positions in millimetres, fill colours and the image count with values
 * worked out from the stored rows. The last test uses no database and checks the error raised for
 * a path that cannot be written.
 */
#include "relatorios/BorderoConsultas.h"
#include "relatorios/DesenhoRelatorio.h"

#include "relatorios/tests/apoio/BancoBordero.h"
#include "relatorios/tests/apoio/LeituraPdf.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

using namespace relatorios;
using teste::ConsultaGravada;
using teste::LeituraPdf;

namespace {

QGuiApplication& aplicacao() {
    // Qt goes on referring to argc and argv for the application's whole life, so they are static
    // rather than locals that would die on return.
    static int argc = 1;
    static char nome[] = "relatorios_pdf_testes";
    static char* argv[] = {nome, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes the offscreen plugin.
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

// Two cheques and 70 document consultations: the detailed report takes two A4 pages.
class BorderoPdf : public ::testing::Test {
protected:
    teste::BancoBordero banco;
    // This clock gives the "02/04/2027 16:45:12" that the footer checks expect.
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 4, 2), QTime(16, 45, 12))};

    // Runs before each test, so each one starts from a new database with the same 72 rows. The
    // application is created first because Qt needs one before it can measure or draw text.
    void SetUp() override {
        aplicacao();
        // Top margin 15 mm and bottom margin 12 mm: the position checks on the detailed report
        // count from these two numbers.
        banco.define_param("LOJA EXEMPLO", 15, 12);
        for (int i = 0; i < 2; ++i) {
            // Date, time, result and login keep the struct's defaults, so both cheques read
            // 10/03/2027 09:15:00 and NC. Sharing the same time, they have no order between them
            // that a test could rely on.
            ConsultaGravada c;
            c.tipo = 2;
            c.documento = "52998224725";
            c.comp = "018";
            c.banco = "341";
            c.agencia = "0001";
            c.conta = "0123456789";
            // Gives 000120 and 000121; with the check digit the report prints 000120-3 and
            // 000121-3.
            c.numero = "00012" + std::to_string(i);
            c.dv = "3";
            c.valor_centavos = 123456;
            banco.grava(c);
        }
        // The index becomes minutes and seconds, and odd ones get result "1": i = 1 is 10:00:01
        // with RG, and i = 69 is 10:01:09, also RG. Those are the two rows the detailed test looks
        // for.
        for (int i = 0; i < 70; ++i)
            banco.grava(teste::consulta_documento(5, {2027, 3, 10}, {10, i / 60, i % 60, 0}, "11144477735",
                                                  i % 2 ? "1" : "0", "11001"));
    }

    // The file goes into the test database's own folder. Each call lays the report out again over
    // the fixture's transaction and clock, so a test may pass any parameters without affecting
    // another call.
    LeituraPdf pdf(const ParametrosBordero& p, Papel papel, const char* nome) {
        const QString arquivo = QString::fromStdString((banco.pasta() / nome).string());
        grava_pdf(BorderoConsultas(banco.transacao(), relogio).monta(p, papel), arquivo);
        return teste::le_pdf(arquivo);
    }
};

// Words of the PDF are placed to a fraction of a millimetre.
constexpr double tolerancia = 0.8;

}  // namespace

TEST_F(BorderoPdf, DetalhadoEmA4ComQuebraDePagina) {
    const LeituraPdf lido = pdf({}, Papel::A4, "detalhado.pdf");
    // An assertion that stops the test, since much of what follows reads page 2.
    ASSERT_EQ(lido.paginas, 2);
    EXPECT_NEAR(lido.largura, 210, 0.5);
    EXPECT_NEAR(lido.altura, 297, 0.5);

    const QStringList p1 = lido.linhas(1), p2 = lido.linhas(2);
    // The trade name, title and filter lines must be repeated at the top of both pages, not just
    // the first.
    for (const QStringList* pagina : {&p1, &p2}) {
        EXPECT_TRUE(pagina->contains(QStringLiteral("LOJA EXEMPLO"))) << pagina->join(u'\n').toStdString();
        EXPECT_TRUE(pagina->contains(QStringLiteral("Borderô de Consultas")));
        EXPECT_TRUE(pagina->contains(QStringLiteral("Tipo de consulta: Todas Login: Todos")));
        EXPECT_TRUE(pagina->contains(QStringLiteral("Resultado: Todas")));
    }
    EXPECT_TRUE(p1.contains(QStringLiteral("CH + CONFIRMEI")));
    EXPECT_TRUE(p1.contains(QStringLiteral("2 Consulta(s)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("CARTORIAL")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Data Hora CPF/CNPJ Resultado")));   // no cheque headings
    EXPECT_TRUE(p1.contains(QStringLiteral("10/03/2027 10:00:01 11144477735 RG")));
    EXPECT_TRUE(p1.contains(QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página 1")));
    // A product's count is printed after its last row. The 70 rows run over to page 2, so their
    // count must be there and not here, while the two cheques are already closed on page 1.
    EXPECT_FALSE(p1.contains(QStringLiteral("70 Consulta(s)")));
    EXPECT_TRUE(p2.contains(QStringLiteral("70 Consulta(s)")));
    EXPECT_TRUE(p2.contains(QStringLiteral("10/03/2027 10:01:09 11144477735 RG")));
    EXPECT_TRUE(p2.contains(QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página 2")));

    // Every heading and field in its own column (mm from the left margin), on the row of the
    // first cheque and of its headings; the document products leave the cheque headings blank.
    const struct {
        // A null title or value means the loop skips that check, while an empty string demands a
        // blank area. The result heading is null because its box is wider than the field's, and
        // the cheque number because either cheque may come first; both are checked after the loop.
        // Vencimento is empty because the fixture sets no due date.
        double esquerda, largura;
        const char* titulo;
        const char* valor;
    } colunas[] = {
        {1.9, 18.8, "Data", "10/03/2027"},       {21.7, 15.3, "Hora", "09:15:00"},
        {38.6, 34.7, "CPF/CNPJ", "52998224725"}, {77.5, 5.0, nullptr, "NC"},
        {89.2, 8.7, "Comp", "018"},              {98.2, 8.7, "Banco", "341"},
        {107.2, 10.8, "Agência", "0001"},        {119.9, 16.4, "C.Corrente", "0123456789"},
        {136.8, 17.5, "N.Cheque", nullptr},      {155.0, 16.4, "Valor", "1.234,56"},
        {173.3, 22.0, "Vencimento", ""},
    };
    // A row's area: from just above its words, 3.8 mm tall (rows are 4 mm apart).
    const double linha_titulos = lido.palavra(QStringLiteral("Data"), 1).topo - 0.3;
    // This document number belongs to the cheques alone, and palavra() returns the first match, so
    // the row found is the first cheque's.
    const double linha_cheque = lido.palavra(QStringLiteral("52998224725"), 1).topo - 0.3;
    // The product's column headings lie 5 mm below its name, so their row is worked out from the
    // name's position.
    const double linha_cartorial = lido.palavra(QStringLiteral("CARTORIAL"), 1).topo + 5 - 0.3;
    for (const auto& c : colunas) {
        if (c.titulo) {
            // Column offsets count from the left margin, so its 10 mm are added to get a place on
            // the paper. The offset is printed on failure to tell which column is wrong.
            EXPECT_EQ(lido.texto_area(1, 10 + c.esquerda, linha_titulos, c.largura, 3.8), QString::fromUtf8(c.titulo)) << c.esquerda;
        }
        // Tests the pointer, not the text: the empty Vencimento value still gets here and requires
        // an empty area.
        if (c.valor) {
            EXPECT_EQ(lido.texto_area(1, 10 + c.esquerda, linha_cheque, c.largura, 3.8), QString::fromUtf8(c.valor)) << c.esquerda;
        }
    }
    EXPECT_TRUE(lido.texto_area(1, 10 + 136.8, linha_cheque, 17.5, 3.8).contains(QRegularExpression(QStringLiteral("^00012[01]-3$"))));
    EXPECT_EQ(lido.texto_area(1, 10 + 73.8, linha_titulos, 14, 3.8), QStringLiteral("Resultado"));
    // The first 88 mm hold the columns up to Resultado, whose heading ends at 73.8 + 14 = 87.8 mm.
    EXPECT_EQ(lido.texto_area(1, 10, linha_cartorial, 88, 3.8), QStringLiteral("Data Hora CPF/CNPJ Resultado"));
    // The next 110 mm span the places of the Comp to Vencimento headings, from 89.2 to 195.3 mm,
    // and must hold no text.
    EXPECT_EQ(lido.texto_area(1, 10 + 88, linha_cartorial, 110, 3.8), QString());

    // Places: left margin 10 mm, width 195 mm (right margin 5), top margin 15, bottom 12.
    const teste::PalavraPdf sistema = lido.palavra(QStringLiteral("SISTEMA"), 2);
    EXPECT_NEAR(sistema.esquerda, 10, tolerancia);
    // The footer hangs from the bottom margin: its text ends at or above 297 - 12 = 285 mm and
    // starts below 279 mm.
    EXPECT_LE(sistema.base, 297 - 12);
    EXPECT_GT(sistema.topo, 297 - 12 - 6);
    const teste::PalavraPdf loja = lido.palavra(QStringLiteral("LOJA"), 1);
    EXPECT_NEAR(loja.esquerda, 10, tolerancia);
    EXPECT_GE(loja.topo, 15);
    EXPECT_LT(loja.topo, 15 + 2);
    EXPECT_NEAR(lido.palavra(QStringLiteral("2"), 2).direita, 205, tolerancia);   // "Página 2"
    EXPECT_NEAR(lido.palavra(QStringLiteral("Todos"), 1).direita, 205, tolerancia);
    EXPECT_NEAR(lido.palavra(QStringLiteral("1.234,56"), 1).direita, 10 + 155 + 16.4, tolerancia);   // right-aligned
    EXPECT_NEAR(lido.palavra(QStringLiteral("52998224725"), 1).esquerda, 10 + 38.6, tolerancia);
    // The title is centred on the band.
    EXPECT_NEAR((lido.palavra(QStringLiteral("Borderô"), 1).esquerda + lido.palavra(QStringLiteral("Consultas"), 1).direita) / 2,
                10 + 195 / 2.0, tolerancia);
}

// Letter is 17.6 mm shorter than A4, so the footer must move up by as much: the limit becomes
// 279.4 - 12 = 267.4 mm instead of 285.
TEST_F(BorderoPdf, CartaMudaOPapelEORodapeAcompanha) {
    const LeituraPdf lido = pdf({}, Papel::Carta, "carta.pdf");
    EXPECT_NEAR(lido.largura, 215.9, 0.5);
    EXPECT_NEAR(lido.altura, 279.4, 0.5);
    // Only a minimum is required here; the loop then checks the footer and its page number on
    // however many pages there are.
    ASSERT_GE(lido.paginas, 2);
    for (int p = 1; p <= lido.paginas; ++p) {
        const teste::PalavraPdf sistema = lido.palavra(QStringLiteral("SISTEMA"), p);
        EXPECT_LE(sistema.base, 279.4 - 12);
        EXPECT_GT(sistema.topo, 279.4 - 12 - 6);
        EXPECT_TRUE(lido.linhas(p).contains(QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página %1").arg(p)));
    }
}

TEST_F(BorderoPdf, ResumoComTotalAlinhadoAsQuantidades) {
    ParametrosBordero p;
    p.forma = FormaBordero::resumido;
    // The dates count only with this flag set, and the interval is then printed in the heading.
    // All 72 rows are from 10 March, so the period leaves none out.
    p.por_periodo = true;
    p.inicio = QDate(2027, 3, 1);
    p.fim = QDate(2027, 3, 31);
    const LeituraPdf lido = pdf(p, Papel::A4, "resumo.pdf");
    ASSERT_EQ(lido.paginas, 1);
    const QStringList l = lido.linhas(1);
    EXPECT_TRUE(l.contains(QStringLiteral("01/03/2027 à 31/03/2027"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Consulta Quantidade")));
    EXPECT_TRUE(l.contains(QStringLiteral("Cheque + Confirmei 2"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Cartorial 70")));
    EXPECT_TRUE(l.contains(QStringLiteral("Total 72")));
    EXPECT_TRUE(l.contains(QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página 1")));
    // Quantities and total end at 54 mm from the left margin (10 mm); the right margin is 10 mm.
    EXPECT_NEAR(lido.palavra(QStringLiteral("72")).direita, 10 + 54.0, tolerancia);
    // The chart can repeat a figure from the table. palavra() returns the first match in the
    // file's word order, so this check relies on the table's figure coming before the chart's.
    EXPECT_NEAR(lido.palavra(QStringLiteral("70")).direita, 10 + 54.0, tolerancia);
    EXPECT_NEAR(lido.palavra(QStringLiteral("Quantidade")).esquerda, 10 + 39.2, tolerancia);
    EXPECT_NEAR(lido.palavra(QStringLiteral("1")).direita, 200, tolerancia);   // "Página 1"
}

// How many filled shapes of a page have a colour (within a rounding step per channel).
int preenchidos(const std::vector<uint32_t>& cores, uint32_t cor) {
    // The cast to int matters: subtracting unsigned channels would wrap round when the first is
    // the smaller.
    const auto canal = [](uint32_t c, int deslocamento) { return int((c >> deslocamento) & 0xFF); };
    return int(std::count_if(cores.begin(), cores.end(), [&](uint32_t c) {
        for (int d : {0, 8, 16})
            if (std::abs(canal(c, d) - canal(cor, d)) > 2) return false;
        return true;
    }));
}

TEST_F(BorderoPdf, ResumoDesenhaOGraficoPorResultadoEmVetores) {
    ParametrosBordero p;
    p.forma = FormaBordero::resumido;
    const LeituraPdf lido = pdf(p, Papel::A4, "resumo_grafico.pdf");
    ASSERT_EQ(lido.paginas, 1);
    const QString texto = lido.linhas(1).join(u'\n');
    for (const char* t : {"Consultas por produto", "Nada consta", "Com registro"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // Under the table: the value axis up to 80 by 20 (the tallest bar is 70), the bars' totals
    // and the products' labels.
    const teste::PalavraPdf total = lido.palavra(QStringLiteral("Total"));
    const teste::PalavraPdf oitenta = lido.palavra(QStringLiteral("80"));
    const teste::PalavraPdf zero = lido.palavra(QStringLiteral("0"));
    EXPECT_GT(oitenta.topo, total.base);
    EXPECT_GT(zero.topo, oitenta.base);
    EXPECT_NEAR(zero.direita, oitenta.direita, tolerancia) << "marks right-aligned on the axis";
    for (const char* rotulo : {"Cartorial", "Confirmei"}) {
        // Each label must occur exactly twice, and the size is asserted before indexing. The tops
        // follow the file's word order, table first and chart second.
        std::vector<double> topos;
        for (const teste::PalavraPdf& w : lido.palavras)
            if (w.texto == QLatin1String(rotulo)) topos.push_back(w.topo);
        ASSERT_EQ(topos.size(), 2u) << rotulo << ": the table's line and the chart's bar";
        EXPECT_LT(topos[0], total.topo);
        // The middle of the 0 mark stands for the height of the axis line.
        EXPECT_GT(topos[1], (zero.topo + zero.base) / 2) << "under the axis";
    }

    // Drawn, not pasted as a picture: one filled path per bar segment and legend square.
    EXPECT_EQ(lido.imagens(), 0);
    const std::vector<uint32_t> cores = lido.preenchimentos(1);
    // Both cheques and 35 of the 70 document rows have result "0", so each product has a segment
    // of this colour.
    EXPECT_EQ(preenchidos(cores, cor_nada_consta), 2 + 1) << "two bars and the legend";
    // The other 35 rows have result "1", all of them Cartorial. A product with none must draw no
    // segment at all, not even an empty one.
    EXPECT_EQ(preenchidos(cores, cor_com_registro), 1 + 1) << "only Cartorial has any";
}

// The stored rows all have login 11001, so filtering by 99999 finds nothing. The report must still
// give one page with heading and footer, but no product count.
TEST_F(BorderoPdf, SemConsultasImprimeCabecalhoERodape) {
    ParametrosBordero p;
    p.por_login = true;
    p.login = QStringLiteral("99999");
    const LeituraPdf lido = pdf(p, Papel::A4, "vazio.pdf");
    ASSERT_EQ(lido.paginas, 1);
    const QStringList l = lido.linhas(1);
    EXPECT_TRUE(l.contains(QStringLiteral("Borderô de Consultas")));
    EXPECT_TRUE(l.contains(QStringLiteral("Tipo de consulta: Todas Login: 99999")));
    EXPECT_TRUE(l.contains(QStringLiteral("SISTEMA GESTOR DE CRÉDITO 02/04/2027 16:45:12 Página 1")));
    EXPECT_FALSE(l.join(u' ').contains(QStringLiteral("Consulta(s)")));
}

// One blank page is enough, because the failure comes from the folder that does not exist. The
// writer must throw rather than return as if the file had been written.
TEST(GravaPdf, PastaInexistenteELancada) {
    aplicacao();
    DocumentoPosto doc;
    doc.paginas.resize(1);
    EXPECT_THROW(grava_pdf(doc, QStringLiteral("/nao/existe/relatorio.pdf")), std::runtime_error);
}
