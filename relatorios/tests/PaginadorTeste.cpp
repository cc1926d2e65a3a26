/*
 * Runs small sets of rows through the page composer and compares the bands it places, both as text
 * and as positions in millimetres. Rows go through a FonteVetor into monta_paginas with a compact
 * layout whose heights are simple enough to work out page breaks by hand. The cases cover group
 * breaks, page breaks, totals, a summary chart and paper sizes. Number masks and the step of the
 * chart axis are checked directly, without composing a page.
 */
#include "relatorios/ItensRelatorio.h"
#include "relatorios/MascaraNumero.h"
#include "relatorios/Paginador.h"
#include "relatorios/DesenhoGrafico.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace relatorios;

namespace {

// The number is held as whole units plus a count of decimal places: {123456, 2} stands for
// 1234,56.
struct CasoMascara {
    Decimal numero;
    const char* mascara;
    const char* esperado;
};

// Masks are written with ',' for grouping and '.' for decimals, while the output uses the
// Brazilian signs the other way round. Without the leading ',' no thousands are separated, so
// 1234,56 under "0.00" stays "1234,56". A '#' after the point drops a trailing zero: 1,20 under
// "0.0#" gives "1,2". Text around the digits is copied as it stands.
TEST(MascaraNumero, FormataComoOsRelatoriosMostram) {
    const CasoMascara casos[] = {
        {{1234, 0}, ",#", "1.234"},
        {{1234567, 0}, ",#", "1.234.567"},
        {{999, 0}, ",#", "999"},
        {{0, 0}, ",#", ""},                           // '#' digits are optional, zero included
        {{0, 0}, ",0", "0"},
        {{12, 0}, ",# Consulta(s)", "12 Consulta(s)"},
        {{1234, 0}, ",# Consulta(s)", "1.234 Consulta(s)"},
        {{123456, 2}, ",0.00", "1.234,56"},
        {{5, 2}, ",0.00", "0,05"},
        {{-123456789, 2}, ",0.00", "-1.234.567,89"},
        {{7, 0}, ",0.00", "7,00"},
        {{150, 2}, ",0", "2"},                        // half away from zero
        {{-150, 2}, ",0", "-2"},
        {{149, 2}, ",0", "1"},
        {{123456, 2}, "0.00", "1234,56"},
        {{120, 2}, "0.0#", "1,2"},
        {{42, 0}, "Total: ,0 un", "Total: 42 un"},
    };
    for (const CasoMascara& c : casos)
        EXPECT_EQ(formata_mascara(c.numero, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.numero.unidades << "/" << c.numero.escala;
}

Item texto(const QString& t, double esquerda = 0) {
    Item i;
    i.texto = t;
    i.esquerda = esquerda;
    i.largura = 50;
    return i;
}

// The scope defaults to the group; only the counts and sums of the summary band ask for the whole
// report.
Item de_tipo(TipoItem tipo, const QString& campo, const QString& mascara, Escopo escopo = Escopo::grupo,
             double esquerda = 0) {
    Item i;
    i.tipo = tipo;
    i.campo = campo;
    i.mascara = mascara;
    i.escopo = escopo;
    i.esquerda = esquerda;
    i.largura = 40;
    return i;
}

// Small layout: 10 mm page header, 5 mm for every other band; grouped on GRUPO.
Layout layout_teste() {
    // On A4 with 10 mm margins the page header takes 10 to 20 mm and the page footer 282 to 287,
    // leaving 262 mm for the other bands. The page break tests depend on these heights, so
    // changing one means recalculating their row counts.
    Layout l;
    l.margem_esquerda = 12;
    l.campo_grupo = QStringLiteral("GRUPO");
    // ROTULO is in no row: it is computed from the row's GRUPO when the group header asks for it,
    // turning "A" into "[A]".
    l.calculados = {{QStringLiteral("ROTULO"),
                     [](const Linha& r) -> Valor { return QStringLiteral("[") + texto_valor(campo_linha(r, QStringLiteral("GRUPO"))) + u']'; }}};
    // A page item prints its own text followed by the page number, giving "Folha 1".
    Item pagina_cab = de_tipo(TipoItem::pagina, {}, {}, Escopo::grupo, 100);
    pagina_cab.texto = QStringLiteral("Folha ");
    l.bandas.push_back({TipoBanda::cabecalho_pagina, 10, {texto(QStringLiteral("Cabeçalho")), pagina_cab}});
    l.bandas.push_back({TipoBanda::cabecalho_grupo, 5, {de_tipo(TipoItem::campo, QStringLiteral("ROTULO"), {})}});
    l.bandas.push_back({TipoBanda::detalhe, 5,
                        {de_tipo(TipoItem::campo, QStringLiteral("NOME"), {}, Escopo::grupo, 3.5),
                         de_tipo(TipoItem::campo, QStringLiteral("VALOR"), QStringLiteral(",0.00"), Escopo::grupo, 60)}});
    l.bandas.push_back({TipoBanda::rodape_grupo, 5,
                        {de_tipo(TipoItem::contagem, {}, QStringLiteral(",# item(s)")),
                         de_tipo(TipoItem::soma, QStringLiteral("VALOR"), QStringLiteral(",0.00"))}});
    // The mask here is ",0", not ",#", so that an empty report still shows a count of 0 instead of
    // a blank.
    l.bandas.push_back({TipoBanda::sumario, 5,
                        {de_tipo(TipoItem::contagem, {}, QStringLiteral(",0"), Escopo::relatorio),
                         de_tipo(TipoItem::soma, QStringLiteral("VALOR"), QStringLiteral(",0.00"), Escopo::relatorio)}});
    Item pagina_rod = de_tipo(TipoItem::pagina, {}, {});
    pagina_rod.texto = QStringLiteral("Página ");
    l.bandas.push_back({TipoBanda::rodape_pagina, 5, {pagina_rod}});
    return l;
}

// VALOR is given in cents: 123456 prints as 1.234,56.
Linha linha(const QString& grupo, const QString& nome, int64_t centavos) {
    return {{QStringLiteral("GRUPO"), grupo}, {QStringLiteral("NOME"), nome}, {QStringLiteral("VALOR"), db::Centavos{centavos}}};
}

// The two numbers after the paper are the top and bottom margins; the left margin belongs to the
// layout.
DocumentoPosto monta(const std::vector<Linha>& linhas, const Layout& layout = layout_teste()) {
    FonteVetor fonte(linhas);
    return monta_paginas(layout, Pagina{Papel::A4, 10, 10}, fonte, QDateTime(QDate(2027, 3, 10), QTime(8, 0)));
}

// "kind: texts" for every band of a page.
QStringList bandas(const PaginaPosta& p) {
    // Indexed by the numeric value of TipoBanda, so the names must follow the order of the
    // enumeration, and a new kind of band needs its name added in the same place.
    static const char* nomes[] = {"cab_pagina", "titulo", "colunas", "cab_grupo", "detalhe", "rod_grupo", "sumario", "rod_pagina"};
    QStringList saida;
    for (const BandaPosta& b : p.bandas) saida << QString::fromLatin1(nomes[int(b.tipo)]) + ": " + b.resumo();
    return saida;
}

// The page footer's top: paper height minus bottom margin minus the footer's height.
constexpr double topo_rodape = 297 - 10 - 5;

}  // namespace

TEST(Paginador, QuebraDeGrupoComContagensESomasPorGrupoEPorRelatorio) {
    // Group A sums 1.234,56 + 0,44 = 1.235,00 and then starts again from zero for B, while the
    // report scope carries on to 1.001.235,00.
    const DocumentoPosto doc = monta({linha("A", "a1", 123456), linha("A", "a2", 44), linha("B", "b1", 100000000)});
    ASSERT_EQ(doc.paginas.size(), 1u);
    EXPECT_EQ(bandas(doc.paginas[0]),
              (QStringList{"cab_pagina: Cabeçalho | Folha 1", "cab_grupo: [A]", "detalhe: a1 | 1.234,56", "detalhe: a2 | 0,44",
                           "rod_grupo: 2 item(s) | 1.235,00", "cab_grupo: [B]", "detalhe: b1 | 1.000.000,00",
                           "rod_grupo: 1 item(s) | 1.000.000,00", "sumario: 3 | 1.001.235,00", "rod_pagina: Página 1"}));

    // Bands follow each other from the top margin; the footer sits on the bottom margin; items
    // are placed from the left margin.
    const auto& b = doc.paginas[0].bandas;
    EXPECT_DOUBLE_EQ(b[0].topo, 10);
    // Stops before the last band because the page footer does not follow the summary: it is fixed
    // to the bottom of the page whatever space is left above it.
    for (std::size_t i = 1; i + 1 < b.size(); ++i) EXPECT_DOUBLE_EQ(b[i].topo, b[i - 1].topo + b[i - 1].altura);
    EXPECT_DOUBLE_EQ(b.back().topo, topo_rodape);
    EXPECT_DOUBLE_EQ(b[2].elementos[0].esquerda, 12 + 3.5);
    EXPECT_DOUBLE_EQ(b[2].elementos[1].esquerda, 12 + 60);
}

TEST(Paginador, QuebraDePaginaNoMeioDoGrupo) {
    std::vector<Linha> linhas;
    // The group header ends at 25 mm, so 51 lines fit on the first page and end at 280; a 52nd
    // would end at 285, past the footer's top at 282. The other nine lines of A and the whole of B
    // go to the second page.
    for (int i = 1; i <= 60; ++i) linhas.push_back(linha("A", QStringLiteral("a%1").arg(i), 100));
    linhas.push_back(linha("B", "b1", 1));
    const DocumentoPosto doc = monta(linhas);
    ASSERT_EQ(doc.paginas.size(), 2u);

    QStringList detalhes;
    for (const PaginaPosta& p : doc.paginas) {
        // Every page opens with its header and closes with its footer and number, and nothing
        // else reaches into the footer.
        ASSERT_GE(p.bandas.size(), 3u);
        EXPECT_EQ(p.bandas.front().resumo(), QStringLiteral("Cabeçalho | Folha %1").arg(p.numero));
        EXPECT_EQ(p.bandas.back().resumo(), QStringLiteral("Página %1").arg(p.numero));
        EXPECT_DOUBLE_EQ(p.bandas.back().topo, topo_rodape);
        // The footer itself is left out of the check. The small tolerance absorbs rounding in the
        // added heights, since EXPECT_LE compares doubles exactly.
        for (std::size_t i = 0; i + 1 < p.bandas.size(); ++i)
            EXPECT_LE(p.bandas[i].topo + p.bandas[i].altura, topo_rodape + 1e-9);
        for (const BandaPosta& b : p.bandas)
            if (b.tipo == TipoBanda::detalhe) detalhes << b.elementos[0].texto;
    }
    // The first page was full: the next line would have crossed the footer.
    const auto& p1 = doc.paginas[0].bandas;
    const BandaPosta& ultima = p1[p1.size() - 2];
    EXPECT_EQ(ultima.tipo, TipoBanda::detalhe);
    EXPECT_GT(ultima.topo + ultima.altura + 5, topo_rodape);
    // The second page goes on with the group's lines right under its header, every line once
    // and in order, then the group's totals.
    EXPECT_EQ(doc.paginas[1].bandas[1].tipo, TipoBanda::detalhe);
    // 20 mm is the top margin plus the page header: the group header is not repeated when a group
    // continues on a new page.
    EXPECT_DOUBLE_EQ(doc.paginas[1].bandas[1].topo, 20);
    ASSERT_EQ(detalhes.size(), 61);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(detalhes[i], QStringLiteral("a%1").arg(i + 1));
    // Totals survive the page break: the 60 lines of A count together although 51 of them were
    // printed on the first page.
    EXPECT_TRUE(bandas(doc.paginas[1]).contains(QStringLiteral("rod_grupo: 60 item(s) | 60,00")));
    EXPECT_TRUE(bandas(doc.paginas[1]).contains(QStringLiteral("sumario: 61 | 60,01")));
}

TEST(Paginador, CabecalhoDeGrupoNaoFicaSozinhoNoFimDaPagina) {
    // 49 lines of A end at 275 mm: 7 mm left, room for B's header (5) but not for its first line.
    std::vector<Linha> linhas;
    for (int i = 1; i <= 49; ++i) linhas.push_back(linha("A", QStringLiteral("a%1").arg(i), 0));
    linhas.push_back(linha("B", "b1", 0));
    const DocumentoPosto doc = monta(linhas);
    ASSERT_EQ(doc.paginas.size(), 2u);
    const auto& p1 = doc.paginas[0].bandas;
    // The last band before the page footer must be A's totals, placed from 270 to 275 mm. A
    // stranded "[B]" header would take this position instead.
    EXPECT_EQ(p1[p1.size() - 2].resumo(), QStringLiteral("49 item(s) | 0,00"));
    EXPECT_DOUBLE_EQ(p1[p1.size() - 2].topo + 5, 275);
    EXPECT_EQ(bandas(doc.paginas[1]).mid(1, 2), (QStringList{"cab_grupo: [B]", "detalhe: b1 | 0,00"}));
}

TEST(Paginador, SemLinhasImprimeCabecalhoSumarioERodape) {
    // With no row no group ever opens, so neither group header nor group footer is printed, only
    // the report's own bands.
    const DocumentoPosto doc = monta({});
    ASSERT_EQ(doc.paginas.size(), 1u);
    EXPECT_EQ(bandas(doc.paginas[0]),
              (QStringList{"cab_pagina: Cabeçalho | Folha 1", "sumario: 0 | 0,00", "rod_pagina: Página 1"}));
}

// The test layout with a chart as a second summary band: bars per GRUPO, NC under RG.
Layout layout_grafico() {
    Layout l = layout_teste();
    // A chart names the field that gives its categories, then one entry per series with its label,
    // the field to add up and its colour.
    GraficoItem g{QStringLiteral("Por grupo"), QStringLiteral("GRUPO"),
                  {{QStringLiteral("Nada consta"), QStringLiteral("NC"), 0x00AA00},
                   {QStringLiteral("Com registro"), QStringLiteral("RG"), 0xAA0000}}};
    // Inserted just before the last band, the page footer, so the chart comes after the totals
    // among the summary bands. The item starts 1 mm down and is 58 mm high, which keeps it inside
    // the 60 mm band.
    l.bandas.insert(l.bandas.end() - 1, Banda{TipoBanda::sumario, 60, {item_grafico(2, 1, 150, 58, g)}});
    return l;
}

Linha linha_grafico(const QString& grupo, int64_t nc, int64_t rg) {
    Linha l = linha(grupo, grupo, 0);
    l[QStringLiteral("NC")] = nc;
    l[QStringLiteral("RG")] = QString::number(rg);   // a number as text counts too
    return l;
}

// Returns a reference into the page, valid only while its document lives. ADD_FAILURE records the
// error without leaving the function, so a value must still be returned; the static one outlives
// the call.
const ElementoPosto& grafico_de(const PaginaPosta& p) {
    for (const BandaPosta& b : p.bandas)
        for (const ElementoPosto& e : b.elementos)
            if (e.grafico) return e;
    ADD_FAILURE() << "página " << p.numero << " sem gráfico";
    static const ElementoPosto nenhum;
    return nenhum;
}

TEST(Paginador, GraficoDoSumarioSomaAsLinhasPorCategoria) {
    const DocumentoPosto doc =
        monta({linha_grafico("A", 2, 1), linha_grafico("A", 3, 0), linha_grafico("B", 0, 4)}, layout_grafico());
    ASSERT_EQ(doc.paginas.size(), 1u);
    const auto& b = doc.paginas[0].bandas;
    // Page header, three bands of group B, four of group A with its two lines, the totals, the
    // chart and the page footer make 11, which puts the totals at index 8 and the chart at 9.
    ASSERT_EQ(b.size(), 11u);
    EXPECT_EQ(b[8].resumo(), QStringLiteral("3 | 0,00"));
    EXPECT_EQ(b[9].tipo, TipoBanda::sumario);
    EXPECT_DOUBLE_EQ(b[9].topo, b[8].topo + b[8].altura) << "the chart follows the totals";
    const ElementoPosto& e = grafico_de(doc.paginas[0]);
    ASSERT_TRUE(e.grafico);
    EXPECT_DOUBLE_EQ(e.esquerda, 12 + 2);
    EXPECT_DOUBLE_EQ(e.topo, b[9].topo + 1);
    EXPECT_DOUBLE_EQ(e.largura, 150);
    EXPECT_DOUBLE_EQ(e.altura, 58);
    EXPECT_EQ(e.grafico->titulo, QStringLiteral("Por grupo"));
    EXPECT_EQ(e.grafico->categorias, (QStringList{"A", "B"}));
    // One inner list per category, holding one sum per series: A has 2 + 3 = 5 NC and 1 + 0 = 1
    // RG. The largest total below adds the series of one category, 5 + 1 = 6 for A against 4 for
    // B.
    EXPECT_EQ(e.grafico->valores, (std::vector<std::vector<int64_t>>{{5, 1}, {0, 4}}));
    ASSERT_EQ(e.grafico->series.size(), 2u);
    EXPECT_EQ(e.grafico->series[1].nome, QStringLiteral("Com registro"));
    EXPECT_EQ(e.grafico->series[1].cor, 0xAA0000u);
    EXPECT_EQ(e.grafico->maior_total(), 6);
}

TEST(Paginador, GraficoQueNaoCabeVaiParaAPaginaSeguinteSemOsTotais) {
    // 40 lines end the totals at 235 mm; 60 mm of chart would cross the footer at 282.
    std::vector<Linha> linhas(40, linha_grafico("A", 1, 1));
    const DocumentoPosto doc = monta(linhas, layout_grafico());
    ASSERT_EQ(doc.paginas.size(), 2u);
    EXPECT_TRUE(bandas(doc.paginas[0]).contains(QStringLiteral("sumario: 40 | 0,00")));
    EXPECT_EQ(doc.paginas[0].bandas[doc.paginas[0].bandas.size() - 2].topo, 230);
    const auto& p2 = doc.paginas[1].bandas;
    // Only page header, chart and page footer: the totals stay on the page where they fitted and
    // are not printed again.
    ASSERT_EQ(p2.size(), 3u);
    EXPECT_EQ(p2[1].tipo, TipoBanda::sumario);
    EXPECT_DOUBLE_EQ(p2[1].topo, 20) << "right under the page header";
    // The sums cover all 40 rows although every one of them was printed on the previous page.
    EXPECT_EQ(grafico_de(doc.paginas[1]).grafico->valores, (std::vector<std::vector<int64_t>>{{40, 40}}));

    // With no detail lines the chart runs from 25 to 85 mm and shares the first page with the
    // totals.
    const DocumentoPosto vazio = monta({}, layout_grafico());
    ASSERT_EQ(vazio.paginas.size(), 1u);
    const ElementoPosto& e = grafico_de(vazio.paginas[0]);
    ASSERT_TRUE(e.grafico);
    EXPECT_TRUE(e.grafico->categorias.isEmpty());
    EXPECT_EQ(e.grafico->series.size(), 2u) << "no row: the legend still prints";
}

TEST(Paginador, PassoDoEixoDoGrafico) {
    // Each expected step is 1, 2 or 5 times a power of ten, and the smallest such whole number
    // that divides the maximum into at most four steps. For 72, a step of 10 would need more than
    // seven, while 20 gives 3.6. A maximum of 0 still gets a step of 1.
    const std::pair<int64_t, int64_t> casos[] = {{0, 1}, {3, 1}, {7, 2}, {10, 5}, {72, 20}, {100, 50}, {1234, 500}, {9000, 5000}};
    for (const auto& [maior, passo] : casos) EXPECT_EQ(passo_eixo(maior), passo) << maior;
}

TEST(Paginador, PapelCartaMudaOTamanhoEOLugarDoRodape) {
    Layout l = layout_teste();
    FonteVetor fonte({});
    // Unequal margins show which is which: the first band starts at 15 mm, and the 5 mm footer
    // starts at 279.4 - 20 - 5 = 254.4 mm.
    const DocumentoPosto doc = monta_paginas(l, Pagina{Papel::Carta, 15, 20}, fonte, {});
    EXPECT_DOUBLE_EQ(doc.largura, 215.9);
    EXPECT_DOUBLE_EQ(doc.altura, 279.4);
    EXPECT_DOUBLE_EQ(doc.paginas[0].bandas.front().topo, 15);
    EXPECT_DOUBLE_EQ(doc.paginas[0].bandas.back().topo, 279.4 - 20 - 5);
}

TEST(Paginador, PapelDaConfiguracao) {
    EXPECT_EQ(papel_configurado(QStringLiteral("Letter")), Papel::Carta);
    EXPECT_EQ(papel_configurado(QStringLiteral("A4")), Papel::A4);
    EXPECT_EQ(papel_configurado(QStringLiteral("letter")), Papel::A4);   // exact comparison; A4 otherwise
    EXPECT_EQ(papel_configurado(QString()), Papel::A4);
}
