// The registration reports without windows: the query lines for each choice, the calculated
// fields, and the reports laid out from a real database holding cheque and PEFIN registrations,
// active and cancelled.
#include "registro/relatorios/RelatorioRegistros.h"
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"
#include "relatorios/tests/apoio/BancoBordero.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace registro;
using relatorios::DocumentoPosto;
using relatorios::Linha;
using relatorios::TipoBanda;
using relatorios::Valor;

namespace {

// Builds the choices of one case. The defaults are no document, no period and date order, so a
// case names just what it changes; giving a period is what ticks por_periodo.
ParametrosRegistros parametros(Situacao situacao, TipoRegistro tipo, QString cic = {},
                               std::optional<std::pair<QDate, QDate>> periodo = std::nullopt,
                               OrdemRegistros ordem = OrdemRegistros::data) {
    ParametrosRegistros p;
    p.situacao = situacao;
    p.tipo = tipo;
    p.cic = std::move(cic);
    if (periodo) {
        p.por_periodo = true;
        p.inicio = periodo->first;
        p.fim = periodo->second;
    } else {
        // Dates the screen still holds while the box is unticked: they must not filter.
        p.inicio = QDate(2030, 1, 1);
        p.fim = QDate(2030, 1, 2);
    }
    p.ordem = ordem;
    return p;
}

const auto inc = Situacao::inclusao;
const auto exc = Situacao::exclusao;
const auto cheque = TipoRegistro::cheque;
const auto pefin = TipoRegistro::pefin;

// Its QDate parameters let the tables below write a period as two braced dates.
std::pair<QDate, QDate> de(QDate inicio, QDate fim) { return {inicio, fim}; }

}  // namespace

// Compares whole line lists, so a missing, extra or misplaced clause fails. The situation chooses
// both the status and the date column: inclusion filters and sorts on DT_DENUNCIA, exclusion on
// DT_EXCLUSAO, unless the order is by CIC. A document of blanks adds neither the CIC line nor its
// parameter.
TEST(SqlRegistros, LinhasEParametrosPorEscolha) {
    const struct {
        const char* nome;
        ParametrosRegistros p;
        std::vector<std::string> linhas;
        std::vector<std::string> nomes_parametros;
    } casos[] = {
        {"inclusão de cheques, tudo", parametros(inc, cheque),
         {"SELECT *", "FROM REGISTRO", "WHERE TIPO_REGISTRO = 'C'", "AND STATUS = 'K'", "ORDER BY DT_DENUNCIA"},
         {}},
        {"exclusão de cheques por CPF/CNPJ", parametros(exc, cheque, {}, std::nullopt, OrdemRegistros::cpf_cnpj),
         {"SELECT *", "FROM REGISTRO", "WHERE TIPO_REGISTRO = 'C'", "AND STATUS = 'C'", "ORDER BY CIC"},
         {}},
        {"inclusão PEFIN, documento e período",
         parametros(inc, pefin, "11144477735", de({2027, 3, 1}, {2027, 3, 31})),
         {"SELECT *", "FROM REGISTRO", "WHERE TIPO_REGISTRO = 'S'", "AND CIC = :CIC",
          "AND DT_DENUNCIA BETWEEN :DT_INICIAL AND :DT_FINAL", "AND STATUS = 'K'", "ORDER BY DT_DENUNCIA"},
         {"CIC", "DT_INICIAL", "DT_FINAL"}},
        {"exclusão PEFIN, período, documento em branco",
         parametros(exc, pefin, "   ", de({2027, 3, 1}, {2027, 3, 31})),
         {"SELECT *", "FROM REGISTRO", "WHERE TIPO_REGISTRO = 'S'",
          "AND DT_EXCLUSAO BETWEEN :DT_INICIAL AND :DT_FINAL", "AND STATUS = 'C'", "ORDER BY DT_EXCLUSAO"},
         {"DT_INICIAL", "DT_FINAL"}},
    };
    for (const auto& c : casos) {
        const relatorios::SqlRelatorio sql = sql_registros(c.p);
        EXPECT_EQ(sql.linhas, c.linhas) << c.nome;
        std::vector<std::string> nomes;
        // Names are compared in order as well, and must follow the order of the placeholders in
        // the lines; the values are checked after the loop.
        for (const auto& [nome, valor] : sql.parametros) nomes.push_back(nome);
        EXPECT_EQ(nomes, c.nomes_parametros) << c.nome;
    }

    // The document and the dates travel as values, never spliced into the text.
    const auto sql = sql_registros(parametros(inc, cheque, " 11144477735 ", de({2027, 3, 2}, {2027, 4, 30})));
    // Stops the test before the indexes below could run past the end.
    ASSERT_EQ(sql.parametros.size(), 3u);
    // The blanks around the document are trimmed before it becomes a value; kept, they would be
    // part of the text compared with CIC.
    EXPECT_EQ(sql.parametros[0].second, db::Valor(std::string("11144477735")));
    EXPECT_EQ(sql.parametros[1].second, db::Valor(db::Data{2027, 3, 2}));
    EXPECT_EQ(sql.parametros[2].second, db::Valor(db::Data{2027, 4, 30}));
    EXPECT_EQ(sql.texto().find("11144477735"), std::string::npos);
}

// The same code reads differently for each type: 1 is FUNDOS on a cheque and FIADOR on a PEFIN. A
// null code must not be taken for 0, which would turn a PEFIN without debtor type into COMPRADOR.
// Text is converted when it holds a number, so " 1" gives FIADOR, while "x" and codes outside the
// table give an empty text.
TEST(CamposRegistros, Motivo) {
    const struct {
        TipoRegistro tipo;
        Valor codigo;
        QString esperado;
    } casos[] = {
        {cheque, int64_t(1), "FUNDOS"},   {cheque, int64_t(4), "ENCERRADO"}, {cheque, int64_t(5), "SUSTADO"},
        {cheque, int64_t(0), ""},         {cheque, int64_t(2), ""},          {cheque, Valor{}, ""},
        {pefin, int64_t(0), "COMPRADOR"}, {pefin, int64_t(1), "FIADOR"},     {pefin, int64_t(5), ""},
        {pefin, Valor{}, ""},             {pefin, QString(" 1"), "FIADOR"},  {cheque, QString("x"), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivo(c.tipo, c.codigo), c.esperado)
            << int(c.tipo) << " " << relatorios::texto_valor(c.codigo).toStdString();
}

// A company's birth date is stored as the zero date: it prints blank, as a null does.
TEST(CamposRegistros, NascimentoZeroFicaEmBranco) {
    EXPECT_EQ(nascimento(Linha{{"DT_NASCIMENTO", QDate(1899, 12, 30)}}), Valor{});
    // Here the column is missing from the row altogether, which must give the same null value as
    // the zero date.
    EXPECT_EQ(nascimento(Linha{}), Valor{});
    EXPECT_EQ(nascimento(Linha{{"DT_NASCIMENTO", QDate(1980, 5, 17)}}), Valor{QDate(1980, 5, 17)});
}

// Checks how the joined fields are spaced, what is left when their columns are missing, and where
// they are cut. The address puts one space before the complement and three before the district;
// the city line uses three, three and four spaces.
TEST(CamposRegistros, EnderecoECidadeEPais) {
    const Linha completa{{"LOGRADOURO", QString("RUA A 1")}, {"COMPLEMENTO", QString("AP 2")},
                         {"BAIRRO", QString("CENTRO")},      {"CIDADE", QString("SANTOS")},
                         {"UF", QString("SP")},              {"CEP", QString("11010-000")},
                         {"TELEFONE", QString("3222-1000")}, {"NOME_PAI", QString("JOSE")},
                         {"NOME_MAE", QString("MARIA")}};
    EXPECT_EQ(lograd_comp_bairro(completa), "RUA A 1 AP 2   CENTRO");
    EXPECT_EQ(cidade_uf_cep(completa), "SANTOS   SP   11010-000    3222-1000");
    EXPECT_EQ(pai_mae(completa), "JOSE E MARIA");

    // Null columns are empty, the address separators stay; the parents' "E" only joins two names.
    const Linha vazia;
    // One space plus three: the separators alone make four characters.
    EXPECT_EQ(lograd_comp_bairro(vazia), "    ");
    // Three, three and four spaces make ten.
    EXPECT_EQ(cidade_uf_cep(vazia), "          ");
    EXPECT_EQ(pai_mae(vazia), "");
    // A null name and, in the next check, a blank one both count as missing, so the other parent
    // stands alone without "E".
    EXPECT_EQ(pai_mae(Linha{{"NOME_PAI", QString()}, {"NOME_MAE", QString("MARIA")}}), "MARIA");
    EXPECT_EQ(pai_mae(Linha{{"NOME_PAI", QString("JOSE")}, {"NOME_MAE", QString(" ")}}), "JOSE");

    // Each keeps to its field's size.
    const Linha longa{{"LOGRADOURO", QString(60, 'L')}, {"COMPLEMENTO", QString(30, 'C')},
                      {"BAIRRO", QString(30, 'B')},     {"CIDADE", QString(30, 'D')},
                      {"UF", QString(2, 'U')},          {"CEP", QString(9, 'E')},
                      {"TELEFONE", QString(15, 'T')},   {"NOME_PAI", QString(60, 'P')},
                      {"NOME_MAE", QString(60, 'M')}};
    // 60 + 1 + 30 + 3 leaves 26 of the 120 characters, so the district loses its last four.
    EXPECT_EQ(lograd_comp_bairro(longa), QString(60, 'L') + ' ' + QString(30, 'C') + "   " + QString(26, 'B'));
    // Uncut it would be 30 + 3 + 2 + 3 + 9 + 4 + 15 = 66 characters.
    EXPECT_EQ(cidade_uf_cep(longa).size(), 60);
    // Two names of 60 joined by " E " make 123 characters, cut to 100.
    EXPECT_EQ(pai_mae(longa).size(), 100);
}

namespace {

// Lays reports out from a database holding the example registrations, then reduces the placed
// document to texts that can be compared. monta produces the document; textos and linhas read its
// bands in page order. Rows a test adds must be written before it calls monta.
class RelatorioRegistrosBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // The trade name heads each page; 12 and 8 are the top and bottom margins that the layout
        // checks below expect.
        banco.define_param("LOJA TESTE", 12, 8);
        for (const auto& r : teste::registros_exemplo()) teste::grava_registro(banco.transacao(), r);
    }

    // A new report for each call, on the same transaction that the tests write through, so it sees
    // the rows they have just stored.
    DocumentoPosto monta(const ParametrosRegistros& p, relatorios::Papel papel = relatorios::Papel::A4) {
        return RelatorioRegistros(banco.transacao(), relogio).monta(p, papel);
    }

    // One text per band of the given type, over all pages. The band's summary joins its elements
    // with " | ", and an empty element still keeps its place between the bars.
    static QStringList textos(const DocumentoPosto& d, TipoBanda tipo) {
        QStringList saida;
        for (const auto& p : d.paginas)
            for (const auto& b : p.bandas)
                if (b.tipo == tipo) saida << b.resumo();
        return saida;
    }
    // Each row as its document and complaint date, the first two texts of its block.
    static QStringList linhas(const DocumentoPosto& d) {
        // Relies on each detail band having at least two elements, the document first and the
        // complaint date second; a change in the order of the columns breaks this.
        QStringList saida;
        for (const auto& p : d.paginas)
            for (const auto& b : p.bandas)
                if (b.tipo == TipoBanda::detalhe) saida << b.elementos[0].texto + ' ' + b.elementos[1].texto;
        return saida;
    }

    relatorios::teste::BancoBordero banco;
    // A fixed clock, because the page footer prints the date and time and is compared as a whole.
    quiral::RelogioFixo relogio{QDate(2027, 3, 31), QTime(16, 45, 12)};
};

}  // namespace

// Runs each filter against the stored rows. Both ends of a period count: 10 to 20 March keeps the
// cheques of the 10th and the 20th, and a reversed period gives an empty report, not an error.
// Documents sort as text, so the 14-digit 11222333000181 comes before 52998224725. In the
// exclusion period, DAVI's row stays because it was excluded on 15/03, although the date shown is
// its complaint of 01/02; ANA's exclusion of 01/03 falls outside.
TEST_F(RelatorioRegistrosBanco, FiltrosEOrdem) {
    const struct {
        const char* nome;
        ParametrosRegistros p;
        QStringList esperadas;
    } casos[] = {
        // Every active cheque, by complaint date; the cancelled ones and PEFIN left out.
        {"inclusão de cheques", parametros(inc, cheque),
         {"52998224725 05/03/2027", "11144477735 10/03/2027", "11222333000181 20/03/2027"}},
        {"por CPF/CNPJ", parametros(inc, cheque, {}, std::nullopt, OrdemRegistros::cpf_cnpj),
         {"11144477735 10/03/2027", "11222333000181 20/03/2027", "52998224725 05/03/2027"}},
        {"um documento", parametros(inc, cheque, "11144477735"), {"11144477735 10/03/2027"}},
        {"período com as duas pontas", parametros(inc, cheque, {}, de({2027, 3, 10}, {2027, 3, 20})),
         {"11144477735 10/03/2027", "11222333000181 20/03/2027"}},
        {"início depois do fim", parametros(inc, cheque, {}, de({2027, 3, 20}, {2027, 3, 10})), {}},
        // Cancelled cheques by exclusion date; the period is on the exclusion date.
        {"exclusão de cheques", parametros(exc, cheque),
         {"11144477735 10/01/2027", "22233344405 01/02/2027"}},
        {"exclusão no período", parametros(exc, cheque, {}, de({2027, 3, 10}, {2027, 3, 31})),
         {"22233344405 01/02/2027"}},
        {"inclusão PEFIN", parametros(inc, pefin), {"11144477735 08/03/2027", "33344455560 12/03/2027"}},
        {"exclusão PEFIN", parametros(exc, pefin), {"52998224725 10/02/2027"}},
        {"documento sem registro", parametros(exc, pefin, "33344455560"), {}},
    };
    for (const auto& c : casos) {
        const DocumentoPosto d = monta(c.p);
        EXPECT_EQ(linhas(d), c.esperadas) << c.nome;
        // ",#" prints no digit for zero, so an empty report counts " Registro(s)".
        const QString quantidade = c.esperadas.isEmpty() ? QString() : QString::number(c.esperadas.size());
        EXPECT_EQ(textos(d, TipoBanda::sumario), QStringList{quantidade + " Registro(s)"}) << c.nome;
        // One footer means one page, and this holds for the empty reports too.
        EXPECT_EQ(textos(d, TipoBanda::rodape_pagina).size(), 1) << c.nome;
    }
}

TEST_F(RelatorioRegistrosBanco, ChequesDeInclusaoSemFiltros) {
    const DocumentoPosto d = monta(parametros(inc, cheque));
    EXPECT_EQ(d.titulo, "Registro de Inclusão [Cheque]");
    // The checks below index the first page, so a different page count stops the test here.
    ASSERT_EQ(d.paginas.size(), 1u);
    // Trade name, title, and the period and document lines left empty.
    EXPECT_EQ(textos(d, TipoBanda::cabecalho_pagina), QStringList{"LOJA TESTE | Registro de Inclusão [Cheque] |  | "});
    EXPECT_EQ(d.paginas[0].bandas[0].topo, 12) << "PARAM's top margin";
    // Eleven headings for twelve fields: the city line has no heading of its own in the printed
    // cheque report, while the exported sheet gives it one.
    EXPECT_EQ(textos(d, TipoBanda::titulo),
              QStringList{"CPF/CNPJ | Denúncia | Motivo | Banco | Agência | 1o.Cheque | Quant. | Valor | Vencimento | "
                          "Nome | Endereço / Telefone"});
    const QStringList detalhes = textos(d, TipoBanda::detalhe);
    ASSERT_EQ(detalhes.size(), 3);
    // ANA is the second row by complaint date and has all her fields filled. Her 123456 cents
    // print as 1.234,56, and the branch and cheque number keep their leading zeros.
    EXPECT_EQ(detalhes[1], "11144477735 | 10/03/2027 | FUNDOS | 341 | 0123 | 000123 | 2 | 1.234,56 | 28/02/2027 | "
                           "ANA SOUZA | RUA DAS FLORES 10 AP 3   CENTRO | CAMPINAS   SP   13010-000    (19)3232-1000");
    EXPECT_TRUE(detalhes[0].startsWith("52998224725 | 05/03/2027 | ENCERRADO | ")) << detalhes[0].toStdString();
    EXPECT_TRUE(detalhes[2].startsWith("11222333000181 | 20/03/2027 |  | ")) << "reason 7 prints no reason";
    EXPECT_EQ(textos(d, TipoBanda::sumario), QStringList{"3 Registro(s)"});
    EXPECT_EQ(textos(d, TipoBanda::rodape_pagina),
              QStringList{"SISTEMA GESTOR DE CRÉDITO | 31/03/2027 16:45:12 | Página 1"});
    // The footer is the page's last band. Its lower edge, top plus height, must lie at 289 on an
    // A4 page 297 high.
    const auto& rodape = d.paginas[0].bandas.back();
    EXPECT_DOUBLE_EQ(rodape.topo + rodape.altura, 297 - 8) << "PARAM's bottom margin";

    // The four lines of a block, one under the other.
    const auto& bloco = d.paginas[0].bandas[3];
    // Band 0 is the page header, 1 the headings and 2 the first row, so 3 is ANA's block.
    ASSERT_EQ(bloco.tipo, TipoBanda::detalhe);
    // Collects the distinct offsets of the elements from the top of their block. Rounding makes
    // small fractions count as the same line; the result is four lines, 4 apart.
    QList<int> topos;
    for (const auto& e : bloco.elementos)
        if (!topos.contains(qRound(e.topo - bloco.topo))) topos << qRound(e.topo - bloco.topo);
    EXPECT_EQ(topos, (QList<int>{0, 4, 8, 12}));
}

// The period is tested on the exclusion date: the row was excluded on 18/03 and is listed,
// although its complaint of 10/02 lies outside March. The page header prints the period first,
// then the document, and the exclusion report has an extra Exclusão column after the due date.
TEST_F(RelatorioRegistrosBanco, PefinDeExclusaoComDocumentoEPeriodo) {
    const DocumentoPosto d =
        monta(parametros(exc, pefin, "52998224725", de({2027, 3, 1}, {2027, 3, 31})), relatorios::Papel::Carta);
    EXPECT_EQ(d.papel, relatorios::Papel::Carta);
    EXPECT_EQ(textos(d, TipoBanda::cabecalho_pagina),
              QStringList{"LOJA TESTE | Registro de Exclusão [PEFIN] | 01/03/2027 à 31/03/2027 | 52998224725"});
    EXPECT_EQ(textos(d, TipoBanda::titulo),
              QStringList{"CPF/CNPJ | Denúncia | Tipo | Reg.Geral | Nascimento | Contrato | Vencimento | Exclusão | "
                          "Nome | Valor | Endereço / Telefone | Nome Pai / Mãe"});
    // Debtor type 3 prints no type; the empty columns print empty.
    EXPECT_EQ(textos(d, TipoBanda::detalhe),
              QStringList{"52998224725 | 10/02/2027 |  |  |  |  |  | 18/03/2027 | BRUNO ALVES |  |      |            | "});

    // EVA has no complement or telephone, so the address shows the four separator spaces between
    // street and district, and the city line ends in its four. The inclusion layout has no
    // exclusion date.
    const DocumentoPosto inclusao = monta(parametros(inc, pefin, "33344455560"));
    EXPECT_EQ(textos(inclusao, TipoBanda::detalhe),
              QStringList{"33344455560 | 12/03/2027 | COMPRADOR | 12.345.678-9 | 17/05/1980 | CT-2027-001 | 31/01/2027 | "
                          "EVA COSTA | 987.654,32 | AV BRASIL 500    JARDIM | SANTOS   SP   11010-000     | "
                          "JOSE COSTA E MARIA COSTA"});
}

// A registration cancelled later leaves the inclusion report and enters the exclusion report
// with its exclusion date.
TEST_F(RelatorioRegistrosBanco, RegistroCanceladoMudaDeRelatorio) {
    // The type and status conditions matter: the same document also has a PEFIN row, which must
    // stay as it is.
    db::Comando cancela(banco.transacao(),
                        "UPDATE REGISTRO\nSET STATUS = 'C', DT_EXCLUSAO = :DT_EXCLUSAO, COD_USUARIO_EXCLUSAO = 1\n"
                        "WHERE CIC = :CIC AND TIPO_REGISTRO = 'C' AND STATUS = 'K'");
    cancela.define("DT_EXCLUSAO", db::Data{2027, 3, 25});
    cancela.define("CIC", std::string("52998224725"));
    cancela.executa();
    // Commits the change but keeps the transaction going, so the reports below can read through
    // it.
    banco.transacao().commit_retaining();

    EXPECT_EQ(linhas(monta(parametros(inc, cheque))),
              (QStringList{"11144477735 10/03/2027", "11222333000181 20/03/2027"}));
    const QStringList exclusao = textos(monta(parametros(exc, cheque, "52998224725")), TipoBanda::detalhe);
    ASSERT_EQ(exclusao.size(), 1);
    // The six empty places are bank, branch, cheque number, quantity, value and due date, which
    // this example row does not have.
    EXPECT_TRUE(exclusao[0].startsWith("52998224725 | 05/03/2027 | ENCERRADO |  |  |  |  |  |  | 25/03/2027 | BRUNO ALVES"))
        << exclusao[0].toStdString();
}

// Column headings once, before the first row; page header and footer on every page; the count
// after the last row.
TEST_F(RelatorioRegistrosBanco, VariasPaginas) {
    // Together with the two active PEFIN examples these make 27 rows, enough to need a second
    // page.
    for (int i = 0; i < 25; ++i) {
        teste::RegistroGravado r;
        r.tipo = "S";
        // A 9 followed by the index padded to ten digits: 7 gives 90000000007, so each row has its
        // own 11-digit document.
        r.cic = QStringLiteral("9%1").arg(i, 10, 10, QChar('0')).toStdString();
        r.nome = "DEVEDOR";
        // Dates run from 1 to 25 April, after the March examples, and stay within the month.
        r.denuncia = {2027, 4, 1 + i};
        r.tipo_devedor = 1;
        teste::grava_registro(banco.transacao(), r);
    }
    const DocumentoPosto d = monta(parametros(inc, pefin));
    ASSERT_EQ(d.paginas.size(), 2u);
    EXPECT_EQ(linhas(d).size(), 27);
    // Lists a page's bands in order without the detail rows, so the checks do not depend on how
    // many rows fit on each page.
    const auto tipos = [](const relatorios::PaginaPosta& p) {
        std::vector<TipoBanda> t;
        for (const auto& b : p.bandas)
            if (b.tipo != TipoBanda::detalhe) t.push_back(b.tipo);
        return t;
    };
    EXPECT_EQ(tipos(d.paginas[0]),
              (std::vector<TipoBanda>{TipoBanda::cabecalho_pagina, TipoBanda::titulo, TipoBanda::rodape_pagina}));
    EXPECT_EQ(tipos(d.paginas[1]),
              (std::vector<TipoBanda>{TipoBanda::cabecalho_pagina, TipoBanda::sumario, TipoBanda::rodape_pagina}));
    EXPECT_EQ(textos(d, TipoBanda::sumario), QStringList{"27 Registro(s)"});
    // value(1) gives an empty text when there is no second footer, so the check fails instead of
    // reading past the end.
    EXPECT_TRUE(textos(d, TipoBanda::rodape_pagina).value(1).endsWith("Página 2"));
}

// A company registered without birth date or parents: the zero date and the empty names print
// blank, not "30/12/1899" and "E".
TEST_F(RelatorioRegistrosBanco, EmpresaSemNascimentoNemPais) {
    teste::RegistroGravado r;
    r.tipo = "S";
    r.cic = "11444777000161";
    r.nome = "COMERCIO XYZ";
    r.denuncia = {2027, 3, 14};
    // Zero is a real debtor type and prints COMPRADOR; left unset, the type would print blank.
    r.tipo_devedor = 0;
    r.nascimento = db::Data{1899, 12, 30};
    teste::grava_registro(banco.transacao(), r);
    // The document filter keeps the two active PEFIN examples out of the result.
    EXPECT_EQ(textos(monta(parametros(inc, pefin, "11444777000161")), TipoBanda::detalhe),
              QStringList{"11444777000161 | 14/03/2027 | COMPRADOR |  |  |  |  | COMERCIO XYZ |  |      |            | "});
}
