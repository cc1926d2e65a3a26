// The lot filled from the factoring database, against real embedded databases: the query texts,
// the refusals, each debtor's sum across both queries for every option, and the demonstration
// database checked title by title against the selection rules.
#include "consulta/lote/DemoFactoring.h"
#include "consulta/lote/Responsabilidade.h"
#include "consulta/validacao/Documento.h"
#include "db/tests/apoio/BancoTemporario.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

using namespace consulta;

namespace {

// A fixed day instead of the system clock keeps the demonstration titles, which are generated
// around it, and the expected results the same on every run.
const QDate hoje(2027, 3, 4);

using Somas = std::map<QString, int64_t>;   // CIC -> centavos

// Reduces a lot to comparable pairs. An item without an amount becomes -1, so a debtor whose sum
// was never filled in cannot pass for one with a zero balance, and a repeated CIC is reported
// because the map would otherwise hide it.
Somas somas(const LoteDocumentos& lote) {
    Somas r;
    for (std::size_t i = 0; i < lote.tamanho(); ++i) {
        EXPECT_FALSE(r.contains(lote[i].cic())) << "one item per debtor: " << lote[i].cic().toStdString();
        r[lote[i].cic()] = lote[i].responsabilidade.value_or(db::Centavos{-1}).valor;
    }
    return r;
}

// Giving final_ is what switches ate on; without it de_final merely repeats the start and is not
// applied. The remaining options keep the struct's defaults, which the expected sums show to be
// defaulted titles in, discounted ones out, and no restriction by kind or assignor.
FiltroResponsabilidade filtro(QDate inicial, std::optional<QDate> final_ = {}) {
    FiltroResponsabilidade f;
    f.de_inicial = inicial;
    f.ate = final_.has_value();
    f.de_final = final_.value_or(inicial);
    return f;
}

// Debtors of the fixture; the constructor numbers them 1 to 4 in this order, so sacado 3 in a
// titulo call is C. B has 14 digits and the others 11, so both document lengths go through the
// queries.
const QString A = "52998224725", B = "11444777000161", C = "39053344705", D = "12345678909";

// A small factoring database whose titles each show one rule.
class BancoFactoring : public db::teste::BancoTemporario {
public:
    // The balances are chosen so that a sum reveals which titles entered it: C at 3333 can only be
    // 11.11 + 22.22, and C at 101111 is 1000.00 + 11.11. Changing a row or adding one shifts
    // expected values in several tests.
    BancoFactoring() {
        Cria_tabelas_factoring(transacao());
        executa("INSERT INTO CEDENTE VALUES (1, 'Alfa Fomento Mercantil Ltda')");
        executa("INSERT INTO CEDENTE VALUES (2, 'Comércio São Jorge Ltda')");
        executa("INSERT INTO CEDENTE VALUES (0, 'Cedente Zero')");
        int cod = 0;
        for (const QString& cic : {A, B, C, D})
            executa("INSERT INTO SACADO VALUES (" + std::to_string(++cod) + ", '" + cic.toStdString() + "')");
        // cedente, sacado, saldo, status, venci, venci_novo, baixado, desconto, tipo
        titulo(1, 1, "100.00", "DO", "2027-03-10", "NULL", "F", 0, "DUP");
        titulo(1, 1, "200.00", "DO", "2027-04-10", "NULL", "F", 0, "CHE");
        titulo(1, 1, "300.00", "DO", "2027-02-01", "NULL", "F", 0, "DUP");        // due before the start
        titulo(1, 2, "50.00", "IN", "2026-01-01", "NULL", "F", 0, "DUP");         // defaulted, any date
        titulo(2, 2, "70.00", "CO", "2027-03-20", "NULL", "T", 5, "PRO");         // discounted
        titulo(2, 3, "11.11", "LQ", "2027-01-01", "'2027-03-15'", "F", 0, "DUP"); // rescheduled into the period
        // Its new date also falls before the usual start of 1 March, so it enters through the
        // defaulted branch of qr_ocorrencias and not through the period. With defaulted titles
        // switched off, 'IN' joins the excluded statuses and the 22.22 disappears.
        titulo(2, 3, "22.22", "IN", "2027-01-01", "'2027-02-01'", "F", 0, "CHE"); // defaulted and rescheduled
        // Having a new date keeps it out of the discounted branch of qr_titulos, which demands a
        // null DT_VENCI_NOVO; qr_ocorrencias reads it instead, so the two queries do not add 33.33
        // twice.
        titulo(1, 4, "33.33", "CO", "2027-01-01", "'2027-03-25'", "T", 9, "DUP"); // discounted, rescheduled
        // An open title is selected by DT_VENCI even when it has a new date, and qr_ocorrencias
        // excludes 'DO'. Both dates lie in the period, yet 400.00 must count once; a period of 10
        // March alone still takes it.
        titulo(1, 1, "400.00", "DO", "2027-03-10", "'2027-03-12'", "F", 0, "DUP");
        titulo(2, 4, "5.00", "DC", "2027-03-10", "'2027-03-20'", "F", 0, "DUP");  // never taken
        titulo(1, 3, "1000.00", "DO", "2027-06-01", "NULL", "F", 0, "PRO");       // only with no end date
        // Counted when no assignor is chosen, giving D its 999, although naming this assignor is
        // refused: code 0 does not work as a selection.
        titulo(0, 4, "9.99", "DO", "2027-03-10", "NULL", "F", 0, "DUP");          // the assignor with code 0
    }

private:
    // The novo argument is pasted in as SQL, so a date must bring its own quotes while NULL goes
    // bare. saldo is also unquoted, a decimal literal that reaches the column without passing
    // through a binary floating-point value.
    void titulo(int ced, int sac, const char* saldo, const char* status, const char* venci, const std::string& novo,
                const char* baixado, int desconto, const char* tipo) {
        executa("INSERT INTO OPEITE VALUES (" + std::to_string(ced) + ", " + std::to_string(sac) + ", " + saldo + ", '" +
                status + "', '" + venci + "', " + (novo == "NULL" ? novo : "CAST(" + novo + " AS DATE)") + ", '" +
                baixado + "', " + std::to_string(desconto) + ", '" + tipo + "')");
    }
};

}  // namespace

// Compares the generated SQL literally, spacing and parentheses included, so even a harmless
// rewording of the clause fails here. The other tests judge the same clause by its results.
TEST(Responsabilidade, LinhaDeSituacaoEPeriodo) {
    struct Caso {
        ConsultaResponsabilidade consulta;
        bool inadimplentes, descontados, ate;
        const char* linha;
    };
    using enum ConsultaResponsabilidade;
    // Two switches act inside the fixed branches: ate turns BETWEEN into an open-ended >=, and
    // inadimplentes off adds 'IN' to the NOT IN list of qr_ocorrencias. Without that addition, a
    // defaulted title with a new date in the period would still come in through the first branch.
    const Caso casos[] = {
        {qr_titulos, true, true, true,
         "AND ((ITE.STATUS = 'DO' AND ITE.DT_VENCI BETWEEN :DTINICIAL AND :DTFINAL) OR (ITE.STATUS = 'IN' AND "
         "ITE.DT_VENCI_NOVO IS NULL) OR (ITE.STATUS = 'CO' AND ITE.BAIXADO = 'T' AND NUM_DESCONTO > 0 AND ITE.DT_VENCI "
         "BETWEEN :DTINICIAL AND :DTFINAL AND ITE.DT_VENCI_NOVO IS NULL))"},
        {qr_ocorrencias, true, true, true,
         "AND ((NOT ITE.STATUS IN ('DO','CO','DC','PJ') AND DT_VENCI_NOVO BETWEEN :DTINICIAL AND :DTFINAL) OR "
         "(ITE.STATUS = 'IN' AND (NOT DT_VENCI_NOVO IS NULL)) OR (ITE.STATUS = 'CO' AND ITE.BAIXADO = 'T' AND "
         "NUM_DESCONTO > 0 AND ITE.DT_VENCI_NOVO BETWEEN :DTINICIAL AND :DTFINAL))"},
        {qr_titulos, false, false, false, "AND ((ITE.STATUS = 'DO' AND ITE.DT_VENCI >= :DTINICIAL))"},
        {qr_ocorrencias, false, false, false,
         "AND ((NOT ITE.STATUS IN ('DO','CO','DC','PJ','IN') AND DT_VENCI_NOVO >= :DTINICIAL))"},
        {qr_titulos, true, false, false,
         "AND ((ITE.STATUS = 'DO' AND ITE.DT_VENCI >= :DTINICIAL) OR (ITE.STATUS = 'IN' AND ITE.DT_VENCI_NOVO IS NULL))"},
        {qr_ocorrencias, true, false, true,
         "AND ((NOT ITE.STATUS IN ('DO','CO','DC','PJ') AND DT_VENCI_NOVO BETWEEN :DTINICIAL AND :DTFINAL) OR "
         "(ITE.STATUS = 'IN' AND (NOT DT_VENCI_NOVO IS NULL)))"},
        {qr_titulos, false, true, false,
         "AND ((ITE.STATUS = 'DO' AND ITE.DT_VENCI >= :DTINICIAL) OR (ITE.STATUS = 'CO' AND ITE.BAIXADO = 'T' AND "
         "NUM_DESCONTO > 0 AND ITE.DT_VENCI >= :DTINICIAL AND ITE.DT_VENCI_NOVO IS NULL))"},
        {qr_ocorrencias, false, true, false,
         "AND ((NOT ITE.STATUS IN ('DO','CO','DC','PJ','IN') AND DT_VENCI_NOVO >= :DTINICIAL) OR (ITE.STATUS = 'CO' "
         "AND ITE.BAIXADO = 'T' AND NUM_DESCONTO > 0 AND ITE.DT_VENCI_NOVO >= :DTINICIAL))"},
    };
    for (const Caso& c : casos) {
        FiltroResponsabilidade f = filtro(hoje);
        // ate is set directly, without a matching end date, because the clause holds parameter
        // names and not values; the dates in the filter do not affect the text.
        f.inadimplentes = c.inadimplentes, f.descontados = c.descontados, f.ate = c.ate;
        EXPECT_EQ(Linha_situacao_periodo(c.consulta, f).toStdString(), c.linha);
    }

    FiltroResponsabilidade f = filtro(hoje);
    f.cb_tipo = "DUP";
    const QStringList linhas = Linhas_consulta(qr_ocorrencias, f, /*com_cedente=*/true);
    // ASSERT, because the text is a fixed set of 15 slots and the checks below index into them.
    // Slot 5 is the assignor condition and slot 7 the kind.
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(Texto_consulta(qr_ocorrencias, f, true),
              "SELECT CED.RAZAO_SOCIAL,\nSAC.CIC, ITE.VR_SALDO\nFROM OPEITE ITE, CEDENTE CED, SACADO SAC\n"
              "WHERE (ITE.COD_CEDENTE = CED.COD_CEDENTE) AND (ITE.COD_SACADO = SAC.COD_SACADO)\n" +
                  Linha_situacao_periodo(qr_ocorrencias, f) +
                  "\nAND (CED.COD_CEDENTE = :CODCEDENTE) \n\nAND (ITE.TIPO_TITULO = CAST(:TIPO AS VARCHAR(255)))\n\n\n\n\n\n\n");
    f.cb_tipo = opcao_todos;
    // Unused conditions leave empty lines instead of being removed: 15 slots joined give 14 line
    // breaks with or without the filters, so a condition keeps its position whatever the options.
    EXPECT_EQ(Texto_consulta(qr_titulos, f, false).count('\n'), 14);
    EXPECT_EQ(Linhas_consulta(qr_titulos, f, false)[5], "");
    EXPECT_EQ(Linhas_consulta(qr_titulos, f, false)[7], "");
}

TEST(Responsabilidade, SomaPorSacadoNasDuasConsultas) {
    BancoFactoring banco;
    // The start falls after the 300.00 title due on 1 February and before the other open ones,
    // which is why A gets 100 + 200 + 400 = 700.00 by default.
    const QDate inicio(2027, 3, 1);
    struct Caso {
        const char* nome;
        FiltroResponsabilidade filtro;
        Somas esperado;
    };
    // Builds a case from the common start date and lets muda alter the option under test last, so
    // each row of the table shows just what differs from the defaults.
    auto com = [&](auto muda, std::optional<QDate> fim = {}) {
        FiltroResponsabilidade f = filtro(inicio, fim);
        muda(f);
        return f;
    };
    const auto nada = [](FiltroResponsabilidade&) {};
    // Amounts are in centavos and debtors with nothing selected must be absent, not zero. For C
    // the default is 1000.00 + 11.11 + 22.22 = 103333; an end on 30 April drops the June title and
    // leaves 3333. With start and end both on 10 March, A still gets 100 + 400, so the limits are
    // inclusive. Kinds with a quote or 300 characters must match nothing and raise no error.
    const Caso casos[] = {
        {"defaults, no end date", com(nada), {{A, 70000}, {B, 5000}, {C, 103333}, {D, 999}}},
        {"end date", com(nada, QDate(2027, 4, 30)), {{A, 70000}, {B, 5000}, {C, 3333}, {D, 999}}},
        {"end equal to start", filtro(QDate(2027, 3, 10), QDate(2027, 3, 10)), {{A, 50000}, {B, 5000}, {C, 2222}, {D, 999}}},
        {"discounted too", com([](auto& f) { f.descontados = true; }, QDate(2027, 4, 30)),
         {{A, 70000}, {B, 12000}, {C, 3333}, {D, 3333 + 999}}},
        {"no defaulted", com([](auto& f) { f.inadimplentes = false; }), {{A, 70000}, {C, 101111}, {D, 999}}},
        {"kind DUP", com([](auto& f) { f.cb_tipo = "DUP"; }), {{A, 50000}, {B, 5000}, {C, 1111}, {D, 999}}},
        {"typed assignor in lower case", com([](auto& f) { f.cb_cedente = "comércio são jorge ltda"; }), {{C, 3333}}},
        {"assignor in upper case", com([](auto& f) { f.cb_cedente = "ALFA FOMENTO MERCANTIL LTDA"; }),
         {{A, 70000}, {B, 5000}, {C, 100000}}},
        {"kind with a quote", com([](auto& f) { f.cb_tipo = "D'UP"; }), {}},
        {"kind with a quote, as long as the column", com([](auto& f) { f.cb_tipo = "D'P"; }), {}},
        {"kind longer than any", com([](auto& f) { f.cb_tipo = QString(300, 'D'); }), {}},
        {"a period with nothing due: the defaulted titles only", filtro(QDate(2030, 1, 1), QDate(2030, 2, 1)),
         {{B, 5000}, {C, 2222}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh lot for each case, since a load adds to whatever the lot already holds and an
        // earlier case's debtors would distort novos and the caption.
        LoteDocumentos lote;
        const CargaResponsabilidade carga = Carrega_responsabilidade(banco.transacao(), c.filtro, lote);
        ASSERT_FALSE(carga.recusa);
        EXPECT_EQ(somas(lote), c.esperado);
        EXPECT_EQ(carga.novos, static_cast<int>(c.esperado.size()));
        EXPECT_EQ(lote.legenda(), Legenda_lote(static_cast<int>(c.esperado.size())));
        // Loaded items share ordem 1 instead of receiving running numbers, and the typing counter
        // stays at zero; numbering belongs to items the user types.
        for (std::size_t i = 0; i < lote.tamanho(); ++i) EXPECT_EQ(lote[i].ordem, 1);
        EXPECT_EQ(lote.contador_digitacao(), 0);
    }

    LoteDocumentos lote;
    FiltroResponsabilidade f = filtro(inicio);
    // A well-formed kind that no title has is an empty result, not a refusal: zero new items and
    // the plural form in the caption.
    f.cb_tipo = "XYZ";
    EXPECT_EQ(Carrega_responsabilidade(banco.transacao(), f, lote).novos, 0);
    EXPECT_EQ(lote.legenda(), "&Lote [ 0 consultas ]");
}

// A refusal names the field to correct and the message to show, and must come before the lot is
// touched.
TEST(Responsabilidade, RecusasDeixamOLoteComoEstava) {
    BancoFactoring banco;
    struct Caso {
        FiltroResponsabilidade filtro;
        std::optional<RecusaResponsabilidade> recusa;
    };
    auto cedente = [](const QString& nome) {
        FiltroResponsabilidade f = filtro(hoje);
        f.cb_cedente = nome;
        return f;
    };
    // An end one day before the start is refused, whereas the sums test accepts an end equal to
    // it. The name with 40 extra letters must be reported as not registered, neither cut down to a
    // match nor turned into a database error. The name full of quotes is compared as plain text;
    // read as SQL, its condition would be true and some assignor would be found.
    const Caso casos[] = {
        {filtro(hoje, hoje.addDays(-1)), RecusaResponsabilidade{CampoResponsabilidade::de_final, "A data final deve ser maior que a inicial."}},
        {cedente("Nenhum Fomento Ltda"), RecusaResponsabilidade{CampoResponsabilidade::cb_cedente, "Cedente não cadastrado."}},
        {cedente("cedente zero"), RecusaResponsabilidade{CampoResponsabilidade::cb_cedente, "Cedente não cadastrado."}},
        {cedente("Alfa Fomento Mercantil Ltda" + QString(40, 'a')), RecusaResponsabilidade{CampoResponsabilidade::cb_cedente, "Cedente não cadastrado."}},
        {cedente("x' OR '1'='1"), RecusaResponsabilidade{CampoResponsabilidade::cb_cedente, "Cedente não cadastrado."}},
    };
    for (const Caso& c : casos) {
        LoteDocumentos lote;
        ItemDocumento digitado;
        // A has titles in the fixture, so a load that went ahead despite the refusal would leave a
        // sum on this item or append other debtors.
        digitado.dados.CIC = A;
        lote.acrescenta(digitado);
        const CargaResponsabilidade carga = Carrega_responsabilidade(banco.transacao(), c.filtro, lote);
        EXPECT_EQ(carga.recusa, c.recusa);
        EXPECT_EQ(carga.novos, 0);
        ASSERT_EQ(lote.tamanho(), 1u);
        EXPECT_FALSE(lote[0].responsabilidade);
        EXPECT_EQ(lote.legenda(), "&Lote [ 1 consulta ]");
    }
    // Without "A&té" the end date is not looked at.
    FiltroResponsabilidade sem_ate = filtro(hoje, hoje.addDays(-1));
    // Same inverted dates as the refused case, so the switch alone decides whether the period is
    // checked.
    sem_ate.ate = false;
    EXPECT_EQ(Confere_periodo(sem_ate), std::nullopt);

    // The option for every assignor comes first, with its leading space. The names follow in the
    // order they were inserted here, which is neither alphabetical nor by code, and code 0 is
    // listed even though choosing it is refused.
    EXPECT_EQ(Lista_cedentes(banco.transacao()),
              (QStringList{" Todos", "Alfa Fomento Mercantil Ltda", "Comércio São Jorge Ltda", "Cedente Zero"}));
    // Matching ignores case for accented letters too: SÃO has to equal São, which a comparison
    // folding only ASCII letters would miss.
    EXPECT_EQ(Codigo_cedente(banco.transacao(), "comércio SÃO jorge LTDA"), 2);
}

// C is typed before the load, so its 103333 must land on the existing item: four debtors have sums
// but only three are new. A second item for C would be caught by the duplicate check in somas.
TEST(Responsabilidade, SacadoJaNoLoteRecebeASoma) {
    BancoFactoring banco;
    LoteDocumentos lote;
    ItemDocumento digitado;
    digitado.dados.CIC = C;
    lote.acrescenta(digitado);
    // Sorting before the load shows that appended items respect the order in force; going back to
    // Inclusao afterwards exposes the order of arrival.
    lote.ordena(OrdemLote::Cic);
    const CargaResponsabilidade carga = Carrega_responsabilidade(banco.transacao(), filtro(QDate(2027, 3, 1)), lote);
    EXPECT_EQ(carga.novos, 3);
    EXPECT_EQ(somas(lote), (Somas{{A, 70000}, {B, 5000}, {C, 103333}, {D, 999}}));
    EXPECT_EQ(lote.legenda(), "&Lote [ 4 consultas ]");
    EXPECT_EQ(lote.ordem(), OrdemLote::Cic) << "the grid's order is kept";
    lote.ordena(OrdemLote::Inclusao);
    EXPECT_EQ(lote[0].cic(), C) << "the typed item stays first";
    EXPECT_EQ(lote.contador_digitacao(), 1) << "loaded items leave the typing counter alone";
}

TEST(Responsabilidade, ConsultaQueFalhaDeixaOsItensSemLegenda) {
    BancoFactoring banco;
    // The balance becomes a computed column that fails for the rescheduled 'LQ' title, which
    // only qr_ocorrencias reads: qr_titulos runs, then the second query fails while fetching.
    banco.executa("ALTER TABLE OPEITE ALTER COLUMN VR_SALDO TO SALDO_BASE");
    // The divisor is 0 for 'LQ' and 1 for other statuses, so balances read by qr_titulos are
    // unchanged and the division error waits for the 11.11 title. Computing the column under the
    // old name lets the query text run as it is.
    banco.executa("ALTER TABLE OPEITE ADD VR_SALDO COMPUTED BY (SALDO_BASE / (CASE WHEN STATUS = 'LQ' THEN 0 ELSE 1 END))");
    LoteDocumentos lote;
    EXPECT_THROW(Carrega_responsabilidade(banco.transacao(), filtro(QDate(2027, 3, 1)), lote), db::ErroBanco);
    // C holds only the 1000.00 read by qr_titulos; the 11.11 and 22.22 belong to the second query
    // and are absent. A caller that catches the error must therefore expect a partly filled lot,
    // not an untouched one.
    EXPECT_EQ(somas(lote), (Somas{{A, 70000}, {B, 5000}, {C, 100000}, {D, 999}})) << "qr_titulos' items stay";
    // The screen's item count comes only from a finished load; the lot's own caption follows its appends.
    EXPECT_EQ(lote.legenda(), Legenda_lote(4));
}

// The demonstration database covers every case, and every selection over it gives what the
// rules give when applied title by title.
TEST(Responsabilidade, BancoDemonstracaoConfereComAsRegras) {
    // Uses the plain temporary database, not BancoFactoring, whose own rows would mix with the
    // generated ones and upset the counts.
    db::teste::BancoTemporario banco;
    Cria_tabelas_factoring(banco.transacao());
    const ResumoDemoFactoring resumo = Preenche_demo_factoring(banco.transacao(), hoje, 300);
    EXPECT_EQ(resumo.titulos, 300);
    EXPECT_EQ(resumo.cedentes, static_cast<int>(cedentes_demo.size()));

    // A copy of each row in memory, so the rules can be applied in C++ without the SQL under test.
    // novo stays optional because a null new date decides which query reads the title.
    struct Titulo {
        int cedente;
        QString cic, status, tipo;
        int64_t saldo;
        QDate venci;
        std::optional<QDate> novo;
        bool baixado;
        int desconto;
    };
    std::vector<Titulo> titulos;
    db::Comando todos(banco.transacao(),
                      "SELECT ITE.*, SAC.CIC FROM OPEITE ITE JOIN SACADO SAC ON SAC.COD_SACADO = ITE.COD_SACADO");
    auto qdata = [](const db::Data& d) { return QDate(d.ano, d.mes, d.dia); };
    todos.abre();
    while (todos.proximo()) {
        const auto novo = todos.data("DT_VENCI_NOVO");
        // DT_VENCI is dereferenced unchecked, so each generated title must have a due date; only
        // DT_VENCI_NOVO may be null.
        titulos.push_back({static_cast<int>(todos.inteiro("COD_CEDENTE")), QString::fromStdString(todos.texto("CIC")),
                           QString::fromStdString(todos.texto("STATUS")), QString::fromStdString(todos.texto("TIPO_TITULO")),
                           todos.centavos("VR_SALDO").valor, qdata(*todos.data("DT_VENCI")),
                           novo ? std::optional(qdata(*novo)) : std::nullopt, todos.texto("BAIXADO") == "T",
                           static_cast<int>(todos.inteiro("NUM_DESCONTO"))});
    }
    todos.fecha();
    // The inner join would silently drop a title whose debtor does not exist, so the count also
    // proves that each title has one. Stopping here avoids comparing sums over an incomplete list.
    ASSERT_EQ(titulos.size(), 300u);

    std::set<QString> situacoes, tipos;
    // Four yes/no properties give 2 x 2 x 2 x 2 = 16 combinations, and the set must reach 16: each
    // combination occurs in at least one title.
    std::set<std::tuple<bool, bool, bool, bool>> casos_data;   // past, rescheduled, written off, discounted
    for (const Titulo& t : titulos) {
        situacoes.insert(t.status), tipos.insert(t.tipo);
        casos_data.insert({t.venci < hoje, t.novo.has_value(), t.baixado, t.desconto > 0});
        EXPECT_TRUE(validacao::Valida_documento(t.cic.toStdString(), "1")) << t.cic.toStdString();
    }
    EXPECT_EQ(situacoes, (std::set<QString>{"DO", "IN", "CO", "DC", "PJ", "LQ"}));
    EXPECT_EQ(tipos, (std::set<QString>{"CHE", "DUP", "PRO"}));
    EXPECT_EQ(casos_data.size(), 16u);

    // The selection rules restated independently of the SQL; a change to the query conditions has
    // to be made here as well. Returns how many times the balance enters the debtor's sum, with
    // cedente 0 meaning any assignor.
    auto regra = [](const Titulo& t, const FiltroResponsabilidade& f, int cedente) {
        // A missing date is never inside the period, as in SQL, where comparing with NULL does not
        // hold. Both limits are inclusive, like BETWEEN, and the upper one applies only with ate.
        auto no_periodo = [&](const std::optional<QDate>& d) { return d && *d >= f.de_inicial && (!f.ate || *d <= f.de_final); };
        if (cedente && t.cedente != cedente) return 0;
        if (f.cb_tipo != opcao_todos && t.tipo != f.cb_tipo) return 0;
        const bool desc = t.status == "CO" && t.baixado && t.desconto > 0;
        int vezes = 0;   // a title can be read by both queries
        if ((t.status == "DO" && no_periodo(t.venci)) || (f.inadimplentes && t.status == "IN" && !t.novo) ||
            (f.descontados && desc && no_periodo(t.venci) && !t.novo))
            ++vezes;
        // Mirrors the NOT IN list of qr_ocorrencias. 'DO' and 'CO' stay in it under both settings,
        // so an open title with both dates in the period is not counted again through its new
        // date.
        const std::set<QString> fora = f.inadimplentes ? std::set<QString>{"DO", "CO", "DC", "PJ"}
                                                       : std::set<QString>{"DO", "CO", "DC", "PJ", "IN"};
        if ((!fora.contains(t.status) && no_periodo(t.novo)) || (f.inadimplentes && t.status == "IN" && t.novo) ||
            (f.descontados && desc && no_periodo(t.novo)))
            ++vezes;
        return vezes;
    };

    // Each of the five low bits is one option, so 0 to 31 runs through every combination. For
    // example 21 = 16 + 4 + 1 means the second assignor, discounted titles and an end date, with
    // defaulted titles off and any kind.
    for (int bits = 0; bits < 32; ++bits) {
        // From 2 February to 18 April 2027, a window around hoje with titles expected inside it.
        // The end date is always supplied, and the next line then decides whether it applies.
        FiltroResponsabilidade f = filtro(hoje.addDays(-30), hoje.addDays(45));
        f.ate = bits & 1, f.inadimplentes = bits & 2, f.descontados = bits & 4;
        if (bits & 8) f.cb_tipo = "DUP";
        const int cedente = bits & 16 ? 2 : 0;
        // Pairs code 2 with the second name of the list, which holds because the demonstration
        // numbers its assignors from 1 in list order. Lower case sends the name through the
        // case-insensitive look-up.
        if (cedente) f.cb_cedente = cedentes_demo[1].toLower();
        Somas esperado;
        for (const Titulo& t : titulos)
            if (const int vezes = regra(t, f, cedente)) esperado[t.cic] += vezes * t.saldo;

        LoteDocumentos lote;
        const CargaResponsabilidade carga = Carrega_responsabilidade(banco.transacao(), f, lote);
        EXPECT_EQ(somas(lote), esperado) << "options " << bits;
        EXPECT_EQ(carga.novos, static_cast<int>(esperado.size()));
        // Guards the comparison above: two empty maps would be equal and prove nothing about that
        // combination.
        EXPECT_FALSE(esperado.empty()) << "options " << bits << " select something in the demonstration";
    }
}

TEST(Responsabilidade, AbreOBancoDaConfiguracao) {
    // The process id keeps simultaneous runs apart, and the removal that follows clears what an
    // interrupted run with the same id may have left, since creating the database refuses an
    // existing file.
    const auto pasta = std::filesystem::temp_directory_path() / ("quiral-korvex-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta / "korvexIB");
    const ResumoDemoFactoring resumo = Cria_demo_factoring(pasta / "korvexIB" / "Dados.gdb", hoje, 40);
    EXPECT_EQ(resumo.titulos, 40);
    EXPECT_THROW(Cria_demo_factoring(pasta / "korvexIB" / "Dados.gdb", hoje, 40), quiral::Erro) << "never over an existing file";

    const quiral::ArquivoConfiguracao ini(QString::fromStdString((pasta / "Quiral.ini").string()));
    {
        // Each attempt has its own connection in its own scope, so the failed opening leaves no
        // state behind for the successful one.
        db::Conexao IB_korvex;
        try {
            Abre_korvex(IB_korvex, ini);
            ADD_FAILURE() << "no folder configured";
        } catch (const quiral::Erro& e) {
            EXPECT_EQ(e.texto(), "Não foi possível estabelecer conexão com o Korvex IB.");
        }
        EXPECT_FALSE(IB_korvex.conectada());
    }
    // The setting holds the folder, not the file: opening adds Dados.gdb to it. The same ini
    // object is used again, so the value just written must be seen by the next read.
    ini.Grava_ini("Servidor", "Endereco_korvexIB", QString::fromStdString((pasta / "korvexIB").string()));
    {
        db::Conexao IB_korvex;
        Abre_korvex(IB_korvex, ini);
        EXPECT_EQ(IB_korvex.nome(), (pasta / "korvexIB" / "Dados.gdb").string());
        // Opening also starts the transaction; the caller can query at once, as Lista_cedentes
        // does below.
        EXPECT_TRUE(IB_korvex.transacao().ativa());
        QStringList esperada{opcao_todos};
        for (const QString& c : cedentes_demo) esperada << c;
        EXPECT_EQ(Lista_cedentes(IB_korvex.transacao()), esperada);
        // Disconnects before the folder is deleted, so the database file is no longer in use when
        // it goes.
        IB_korvex.desconecta();
    }
    std::filesystem::remove_all(pasta);
}

// The report's exposure per debtor: the load's default rules over every assignor and any due
// date (open and defaulted titles, rescheduled ones included; discounted and "DC" ones not).
TEST(Responsabilidade, ResponsabilidadeDeCadaSacadoEmQualquerVencimento) {
    BancoFactoring banco;
    // With no start date, A also gets the 300.00 due on 1 February: 100 + 200 + 300 + 400 = 100000
    // centavos, against 70000 in the load from 1 March. D keeps only the 9.99, as its other titles
    // are discounted or 'DC'.
    const auto r = Responsabilidade_sacados(banco.transacao());
    Somas obtidas;
    for (const auto& [cic, valor] : r) obtidas[cic] = valor.valor;
    EXPECT_EQ(obtidas, (Somas{{A, 100000}, {B, 5000}, {C, 103333}, {D, 999}}));
}
