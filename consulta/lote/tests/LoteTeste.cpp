// The lot without windows: captions, typing order, duplicates, the two screens' inclusion rules
// and the grid's orders.
#include "consulta/lote/InclusaoLote.h"

#include <gtest/gtest.h>

using namespace consulta;

namespace {

// A fixed current date, passed to each inclusion, keeps the due date checks independent of the
// clock.
const QDate hoje(2027, 3, 4);

// Fills what Inclui_cheque demands, so a test spoils just the field it is about. Bank, agency and
// account do not vary: two cheques with the same number are the same cheque to the lot.
RegistroCheque cheque(const QString& cic, int64_t centavos, const QDate& vencimento = hoje, const QString& numero = "000123") {
    RegistroCheque c;
    c.CIC = cic;
    c.COMP = "018", c.BANCO = "341", c.AGENCIA = "0001", c.CONTA_CORRENTE = "0123456789";
    c.NUMERO = numero, c.DIGITO = "5";
    c.VALOR = db::Centavos{centavos};
    c.DT_VENCIMENTO = vencimento;
    return c;
}

// The documents in the lot's present order, which is how the sorting test reads positions.
std::vector<QString> cics(const LoteCheques& lote) {
    std::vector<QString> r;
    for (std::size_t i = 0; i < lote.tamanho(); ++i) r.push_back(lote[i].dados.CIC);
    return r;
}

// Ready answers to the question asked when a document is already in the lot.
const auto sim = [] { return true; };
const auto nao = [] { return false; };

}  // namespace

TEST(Lote, LegendaSegueOsItens) {
    LoteDocumentos lote;
    EXPECT_EQ(lote.legenda(), "&Lote");
    for (int n = 1; n <= 12; ++n) {
        // Added directly, without the inclusion rules, because the caption depends on the number
        // of items alone.
        ItemDocumento item;
        item.dados.CIC = QString::number(n);
        lote.acrescenta(item);
    }
    EXPECT_EQ(lote.legenda(), "&Lote [ 12 consultas ]");
    while (lote.tamanho() > 3) lote.exclui(0);
    lote.exclui(0);
    EXPECT_EQ(lote.legenda(), "&Lote [ 2 consultas ]") << "one of three deleted";
    lote.exclui(1);
    EXPECT_EQ(lote.legenda(), "&Lote [ 1 consulta ]") << "one of two deleted";
    lote.exclui(0);
    EXPECT_EQ(lote.legenda(), "&Lote") << "the only item deleted";
    // Closing a load makes even an empty lot show its count, which tells a load that found nothing
    // from a lot not yet started.
    lote.fecha_carga();
    EXPECT_EQ(lote.legenda(), "&Lote [ 0 consultas ]") << "a load from the factoring database that found nothing";
    EXPECT_EQ(Texto_conclusao_lote(2, 1), QStringLiteral("Consulta do lote concluída.\n2 ocorrência(s) e 1 falha(s)"));
}

TEST(Lote, ChequeRepetidoPerguntaEOsDoisFicam) {
    LoteCheques lote;
    RegistroCheque entrada = cheque("52998224725", 15000);
    // Passing a "no" here shows that the first cheque of a document raises no question: had it
    // been asked, the inclusion would have been cancelled.
    EXPECT_EQ(Inclui_cheque(lote, entrada, hoje, nao), std::nullopt);
    EXPECT_TRUE(entrada.CIC.isEmpty()) << "the entry is emptied once the cheque is in";

    bool perguntou = false;
    entrada = cheque("52998224725", 20000, hoje, "000124");   // another cheque of the same drawer
    // The assignment both records that the question was asked and returns true as the answer.
    EXPECT_EQ(Inclui_cheque(lote, entrada, hoje, [&] { return perguntou = true; }), std::nullopt);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(lote.tamanho(), 2u);
    EXPECT_EQ(lote[1].ordem, 2);

    entrada = cheque("52998224725", 30000, hoje, "000125");
    // A "no" cancels the inclusion and empties the entry, while a refusal over a wrong field keeps
    // it for correction.
    EXPECT_EQ(Inclui_cheque(lote, entrada, hoje, nao),
              (RecusaInclusao{QStringLiteral("Inclusão cancelada. CPF/CNPJ já estava registrado no lote."), CampoEntrada::CIC}));
    EXPECT_TRUE(entrada.CIC.isEmpty() && !entrada.VALOR) << "a refused repeat empties the entry";
    EXPECT_EQ(lote.tamanho(), 2u);
}

// The very same cheque, however it is entered again, is refused before the document question:
// it would be consulted, and paid for, twice. The entry is kept; the focus goes to where the
// cheque came from.
TEST(Lote, MesmoChequeRecusadoSemPergunta) {
    // Copies the base cheque and applies one change, so each case below states just what sets the
    // second cheque apart.
    const auto com = [](auto ajusta) {
        RegistroCheque c = cheque("52998224725", 15000);
        ajusta(c);
        return c;
    };
    // The first five are the same cheque although drawer, amount, leading zeros or way of entry
    // change: agency "1" equals "0001". The last four each change one of number, account, agency
    // and bank, which is enough to make another cheque.
    const struct {
        const char* nome;
        RegistroCheque segundo;
        std::optional<CampoEntrada> foco;   // nullopt: accepted
    } casos[] = {
        {"igual, digitado à mão", com([](RegistroCheque&) {}), CampoEntrada::NUMERO},
        {"outro emitente e valor", com([](RegistroCheque& c) { c.CIC = "11144477735"; c.VALOR = db::Centavos{99}; }), CampoEntrada::NUMERO},
        {"sem zeros à esquerda", com([](RegistroCheque& c) { c.AGENCIA = "1"; c.CONTA_CORRENTE = "123456789"; c.NUMERO = "123"; }),
         CampoEntrada::NUMERO},
        {"pela linha lida", com([](RegistroCheque& c) { c.CMC7 = "<34100011<0180001235>600123456782:"; }), CampoEntrada::CMC7},
        {"pela linha digitada", com([](RegistroCheque& c) { c.CMC7_DIGITADO = "34100011.0180001235.600123456782"; }),
         CampoEntrada::CMC7_DIGITADO},
        {"outro número", com([](RegistroCheque& c) { c.NUMERO = "000124"; }), std::nullopt},
        {"outra conta", com([](RegistroCheque& c) { c.CONTA_CORRENTE = "0123456788"; }), std::nullopt},
        {"outra agência", com([](RegistroCheque& c) { c.AGENCIA = "0002"; }), std::nullopt},
        {"outro banco", com([](RegistroCheque& c) { c.BANCO = "237"; }), std::nullopt},
    };
    for (const auto& c : casos) {
        // A new lot for each case, so a cheque accepted in one cannot count as a repeat in the
        // next.
        LoteCheques lote;
        RegistroCheque primeiro = cheque("52998224725", 15000);
        ASSERT_EQ(Inclui_cheque(lote, primeiro, hoje, nao), std::nullopt) << c.nome;
        // A copy, since an accepted inclusion empties the entry it is given; the original also
        // serves to check that a refused one was kept.
        RegistroCheque segundo = c.segundo;
        bool perguntou = false;
        // The callback would answer yes, so a refusal here cannot come from the question.
        const auto r = Inclui_cheque(lote, segundo, hoje, [&] { return perguntou = true; });
        if (c.foco) {
            EXPECT_EQ(r, (RecusaInclusao{QStringLiteral("Este cheque já está registrado no lote."), c.foco})) << c.nome;
            EXPECT_FALSE(perguntou) << c.nome;
            EXPECT_EQ(segundo.NUMERO, c.segundo.NUMERO) << c.nome << ": the entry is kept";
            EXPECT_EQ(lote.tamanho(), 1u) << c.nome;
        } else {
            EXPECT_EQ(r, std::nullopt) << c.nome;
            EXPECT_EQ(lote.tamanho(), 2u) << c.nome;
        }
    }
}

// Deleting the cheque, or emptying the lot, lets it in again.
TEST(Lote, ChequeExcluidoPodeVoltar) {
    LoteCheques lote;
    RegistroCheque c = cheque("", 100);
    ASSERT_EQ(Inclui_cheque(lote, c, hoje, sim), std::nullopt);
    c = cheque("", 100);
    // The refusal leaves c filled in, which is why the same entry can be tried again after the
    // deletion without being rebuilt.
    ASSERT_TRUE(Inclui_cheque(lote, c, hoje, sim));
    lote.exclui(0);
    EXPECT_EQ(Inclui_cheque(lote, c, hoje, sim), std::nullopt);
    // Rebuilt because the inclusion just above emptied it.
    c = cheque("", 100);
    lote.esvazia();
    EXPECT_EQ(Inclui_cheque(lote, c, hoje, sim), std::nullopt);
}

TEST(Lote, ChequeConfereOsCamposEGuardaAEntradaRecusada) {
    LoteCheques lote;
    RegistroCheque sem_comp = cheque("", 100);
    sem_comp.COMP.clear();
    EXPECT_EQ(Inclui_cheque(lote, sem_comp, hoje, sim),
              (RecusaInclusao{QStringLiteral("Informe o código da compensação."), CampoEntrada::COMP}));
    EXPECT_EQ(sem_comp.VALOR, db::Centavos{100}) << "kept for correcting";

    // One day before the current date is the nearest due date that must be refused.
    RegistroCheque vencido = cheque("", 100, hoje.addDays(-1));
    EXPECT_EQ(Inclui_cheque(lote, vencido, hoje, sim)->foco, CampoEntrada::DT_VENCIMENTO);

    RegistroCheque sem_data = cheque("", 100);
    // A missing date is not an error: the inclusion fills in the current date, as the stored
    // cheque shows.
    sem_data.DT_VENCIMENTO.reset();
    EXPECT_EQ(Inclui_cheque(lote, sem_data, hoje, sim), std::nullopt) << "no document and no date: today";
    EXPECT_EQ(lote[0].dados.DT_VENCIMENTO, hoje);
}

TEST(Lote, DocumentoRepetidoRecusadoInclusiveEmBranco) {
    LoteDocumentos lote;
    RegistroDocumento d;
    // A blank document is accepted once and then counts as a value like any other, so a second
    // blank one is a repeat.
    EXPECT_EQ(Inclui_documento(lote, d, "5"), std::nullopt);
    EXPECT_EQ(Inclui_documento(lote, d, "5"),
              (RecusaInclusao{QStringLiteral("Este CPF/CNPJ já está registrado no lote."), CampoEntrada::CIC}));
    d.CIC = "52998224725";
    d.TELEFONE = "33334444";
    EXPECT_EQ(Inclui_documento(lote, d, "5")->mensagem, QStringLiteral("Informe o DDD do telefone."));
    EXPECT_EQ(d.CIC, "52998224725") << "kept";
    d.TELEFONE.clear();
    // The same entry is refused under code "8" for want of a plate and accepted under "5" on the
    // next line: the required fields depend on the query code.
    EXPECT_EQ(Inclui_documento(lote, d, "8")->mensagem, QStringLiteral("Informe a placa do veículo."));
    EXPECT_EQ(Inclui_documento(lote, d, "5"), std::nullopt);
    EXPECT_EQ(lote.tamanho(), 2u);
}

TEST(Lote, ConsultadoRecusaInclusaoENovaExecucaoAteEsvaziar) {
    LoteDocumentos lote;
    EXPECT_EQ(Recusa_execucao(lote.consultado(), lote.vazio()), QStringLiteral("O lote ainda não foi preenchido."));
    RegistroDocumento d;
    d.CIC = "52998224725";
    Inclui_documento(lote, d, "5");
    EXPECT_EQ(Recusa_execucao(lote.consultado(), lote.vazio()), std::nullopt);
    // From here the lot is closed to new items and to a second run until it is emptied, which
    // lifts the mark and restarts the order at 1.
    lote.marca_consultado();
    d.CIC = "11144477735";
    EXPECT_EQ(Inclui_documento(lote, d, "5")->mensagem, QStringLiteral("Este lote já foi consultado."));
    EXPECT_EQ(Recusa_execucao(lote.consultado(), lote.vazio()), QStringLiteral("Este lote já foi consultado."));
    lote.exclui(0);   // deleting stays possible after a run
    lote.esvazia();
    EXPECT_FALSE(lote.consultado());
    EXPECT_EQ(Inclui_documento(lote, d, "5"), std::nullopt);
    EXPECT_EQ(lote[0].ordem, 1) << "the typing counter starts again";
}

TEST(Lote, OrdensDoMenuEVoltaAInclusao) {
    LoteCheques lote;
    const QDate d1 = hoje.addDays(9), d2 = hoje.addDays(3);
    // The loop variable is a copy because each inclusion empties its entry. The second and fourth
    // share document "1", so the question is raised and needs the yes.
    for (RegistroCheque c : {cheque("3", 500, d1, "000003"), cheque("1", 900, d2, "000001"), cheque("2", 100, d2, "000002"),
                             cheque("1", 100, d1, "000004")})
        Inclui_cheque(lote, c, hoje, sim);
    lote.ordena(OrdemLote::Cic);
    EXPECT_EQ(cics(lote), (std::vector<QString>{"1", "1", "2", "3"}));
    EXPECT_EQ(lote[0].ordem, 2) << "ties keep the order of inclusion";
    // The two cheques of 100 centavos come out as "2" then "1", their order of inclusion. The sort
    // by document had left them the other way round, so ties do not depend on the previous order.
    lote.ordena(OrdemLote::Valor);
    EXPECT_EQ(cics(lote), (std::vector<QString>{"2", "1", "3", "1"}));
    lote.ordena(OrdemLote::Vencimento);
    EXPECT_EQ(cics(lote), (std::vector<QString>{"1", "2", "3", "1"}));
    // Bank, agency and account are equal throughout, so the number decides: 000001 to 000004.
    lote.ordena(OrdemLote::DadosCheque);
    EXPECT_EQ(cics(lote), (std::vector<QString>{"1", "2", "3", "1"}));

    RegistroCheque novo = cheque("0", 50, hoje, "000000");
    lote.ordena(OrdemLote::Cic);
    Inclui_cheque(lote, novo, hoje, sim);
    EXPECT_EQ(lote[0].dados.CIC, "0") << "a new item takes its place in the order in use";
    // Position 0 refers to the order in use at this moment. The result belongs to the item and
    // must follow it to position 4 once the order of inclusion is restored.
    lote.define_resultado(0, ResultadoItem::Restricao, "p.htm");
    lote.ordena(OrdemLote::Inclusao);
    EXPECT_EQ(cics(lote), (std::vector<QString>{"3", "1", "2", "1", "0"}));
    EXPECT_EQ(lote[4].resultado, ResultadoItem::Restricao);
    EXPECT_EQ(lote.ocorrencias(), 1);
}
