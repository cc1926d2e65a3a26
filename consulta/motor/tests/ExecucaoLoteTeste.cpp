// A lot through the engine's run: one connection for the lot over every access mode, one journal
// commit per answered item, failed items ("9") skipped over, and the ways a run ends early.
#include "consulta/motor/tests/apoio/ApoioMotor.h"
#include "bureau/tests/apoio/ModemSimulado.h"

#include "consulta/motor/ExecucaoLote.h"
#include "consulta/resposta/PaginaResposta.h"
#include "shell/comum/Erro.h"

#include <filesystem>

using namespace consulta;
using namespace consulta::teste;
using quiral::bureau::teste::GravadorVelune;
using quiral::bureau::teste::ModemSimulado;
using quiral::bureau::teste::VariavelAmbiente;
using simulador::teste::ProcessoSimulador;

namespace {

// A front end that answers from preset values and records what the run tells it, in order of
// arrival, so that a test can compare whole sequences. It leaves religa_banco and
// guarda_nao_jornalizado at their defaults, which decline.
struct AcompanhamentoLoteGravado : AcompanhamentoLote {
    bool responde_sim = true;
    // The default is out of reach for the count of items sent, so the run is not stopped unless a
    // test lowers it.
    std::size_t para_antes_de = SIZE_MAX;
    std::vector<QString> perguntas;
    std::vector<bool> discagens;
    std::vector<std::size_t> enviados;
    std::vector<DesfechoItem> desfechos;

    bool confirma(const QString& pergunta) override {
        perguntas.push_back(pergunta);
        return responde_sim;
    }
    void discando(bool ativo) override { discagens.push_back(ativo); }
    void antes_do_item(std::size_t n) override { enviados.push_back(n); }
    void item(std::size_t, const DesfechoItem& d) override { desfechos.push_back(d); }
    // With para_antes_de at 2, the checks before items 0 and 1 see 0 and 1 items sent and let them
    // go; the check before item 2 sees 2 and stops the run.
    bool interrompe() const override { return enviados.size() >= para_antes_de; }
};

// Joins the engine fixture to the recording front end: documentos builds the items and roda runs
// them against lote. A test sets the access mode and the library before calling roda.
class ExecucaoLoteTeste : public MotorTeste {
protected:
    // Cartorial queries of these documents, sent to `host`:`porta`.
    ItensLote documentos(std::vector<std::string> cics, const std::string& host = "127.0.0.1",
                         const std::string& porta = "8085") {
        // The documents live in the fixture because the lambdas look them up by index only when
        // the run reaches each item. A second call replaces the list under an ItensLote built
        // earlier.
        cics_ = std::move(cics);
        return {cics_.size(),
                [this, host, porta](std::size_t n) {
                    RegistroDocumento tb;
                    tb.CIC = QString::fromStdString(cics_[n]);
                    return Envio{"5", Slots_documento({host, porta, "5", OPERADOR, "segredo"}, "CARTORIAL", tb)};
                },
                [this](std::size_t n) { return LinhaJornal{JornalDocumento{cics_[n], "", "", "", ""}}; }};
    }
    ResultadoLote roda(const ItensLote& itens) { return Executa_lote(motor(), QStringLiteral("CARTORIAL"), itens, lote); }
    std::vector<std::string> retornos() const {
        std::vector<std::string> r;
        for (const auto& d : lote.desfechos) r.push_back(d.retorno.toStdString());
        return r;
    }

    AcompanhamentoLoteGravado lote;
    std::vector<std::string> cics_;
};

}  // namespace

TEST_F(ExecucaoLoteTeste, X25ConectaUmaVezEConsultaCadaItem) {
    ModemSimulado linha;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_velune());
    const ResultadoLote r = roda(documentos({"11144477735", CPF_COM_OCORRENCIA, CPF_NADA_CONSTA}));
    EXPECT_EQ(r.fim, ResultadoLote::Fim::Concluida);
    EXPECT_EQ(lote.perguntas, std::vector<QString>{QStringLiteral("Deseja realmente consultar CARTORIAL ?")});
    EXPECT_EQ(linha.modem->situacao().chamadas, 1);
    EXPECT_EQ(linha.modem->situacao().consultas, 3);
    // The true comes from abre and the false from the session's destructor. Queries report nothing
    // themselves, so three items still leave a single pair.
    EXPECT_EQ(lote.discagens, (std::vector<bool>{true, false})) << "dialling for the whole run";
    EXPECT_EQ(r.consultados, 3u);
    EXPECT_EQ(banco.conta_consultas(), 3);
    // Items 0 and 1: 11144477735 ends in 5, and the checks below show item 1 restricted and item 2
    // not.
    EXPECT_EQ(r.ocorrencias, 2) << "odd last digits are on record in the simulator";
    EXPECT_EQ(r.falhas, 0);
    ASSERT_EQ(lote.desfechos.size(), 3u);
    EXPECT_TRUE(lote.desfechos[1].restricao);
    EXPECT_FALSE(lote.desfechos[2].restricao);
    // The flag given to the front end and the stored column must agree on the same item.
    EXPECT_EQ(coluna(*lote.desfechos[1].codigo, "RESULTADO"), "1");
    // The expected text is exactly 40 characters, 30 of tag and 10 of label, so what the page says
    // after the label does not matter here.
    EXPECT_EQ(Le_pagina(lote.desfechos[1].arquivo).left(40), QStringLiteral("<font face=\"verdana\" size=\"2\"> Usuário: "));
    // The lot uses Prepara, which writes no file, where a single consultation goes through
    // Responde and leaves this one behind.
    EXPECT_FALSE(std::filesystem::exists(banco.dir_trabalho() + "consultatmp.htm")) << "a lot keeps only the journal's pages";
}

// Faults of the bureau in the middle of a lot fail their item and the run goes on: a connection
// dropped mid-page, a page cut short, garbage, and no answer until the answer time-out.
TEST_F(ExecucaoLoteTeste, FalhasDoBureauNoMeioDoLoteViramNoveEOLoteSegue) {
    ProcessoSimulador simulador;
    // Sets the answer time-out for this test, since one of the documents gets no answer until it
    // expires.
    VariavelAmbiente prazo("VELUNE_TIMEOUT_RESPOSTA", "1");
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_velune());
    // The four faulty documents sit at places 1 to 4 between two good ones, so the last item shows
    // that a query still works after all the faults.
    const ResultadoLote r = roda(documentos({CPF_NADA_CONSTA, "33333333333", "44444444444", "55555555555",
                                             "22222222222", CPF_COM_OCORRENCIA},
                                            simulador.host(), simulador.porta()));
    EXPECT_EQ(r.fim, ResultadoLote::Fim::Concluida);
    ASSERT_EQ(lote.desfechos.size(), 6u);
    // falhou is true only when the item has neither a code nor a place where it was kept, so this
    // also shows that nothing was set aside for later.
    for (std::size_t n : {1u, 2u, 3u, 4u}) {
        EXPECT_TRUE(lote.desfechos[n].falhou()) << n;
        // The faults do not share one status, so the loop only rules out "00"; the cut page is
        // checked by itself below.
        EXPECT_NE(lote.desfechos[n].retorno, "00") << n;
        EXPECT_TRUE(lote.desfechos[n].arquivo.isEmpty()) << n;
    }
    EXPECT_EQ(lote.desfechos[2].retorno, "XX") << "a 00 page cut short";
    EXPECT_FALSE(lote.desfechos[0].falhou());
    EXPECT_FALSE(lote.desfechos[5].falhou());
    EXPECT_EQ(r.falhas, 4);
    EXPECT_EQ(r.ocorrencias, 1);
    // Six items less four failures leave two rows, and only the last of those two has an
    // occurrence.
    EXPECT_EQ(banco.conta_consultas(), 2);
}

TEST_F(ExecucaoLoteTeste, NaoNaPerguntaNaoConectaNemEnvia) {
    GravadorVelune gravador;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_gravador());
    lote.responde_sim = false;
    const ResultadoLote r = roda(documentos({CPF_NADA_CONSTA}));
    EXPECT_EQ(r.fim, ResultadoLote::Fim::NaoConfirmada);
    // The question comes before the session is built, so a No leaves no connect and no hang-up in
    // the recorder either.
    EXPECT_TRUE(gravador.chamadas().empty());
}

TEST_F(ExecucaoLoteTeste, X25RecusadoNaoConsultaNenhumItem) {
    GravadorVelune gravador;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_gravador());
    // The first two characters are read as 3. Being a number other than 0, it makes abre return
    // the whole text instead of throwing.
    gravador.responde("ConectarX25", "03 - Linha ocupada");
    const ResultadoLote r = roda(documentos({CPF_NADA_CONSTA, CPF_COM_OCORRENCIA}));
    EXPECT_EQ(r.fim, ResultadoLote::Fim::Recusada);
    // The first sentence is added by Executa_lote; the library supplied only the part after the
    // line break.
    EXPECT_EQ(r.recusa, QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.\n03 - Linha ocupada"));
    EXPECT_EQ(r.consultados, 0u);
    EXPECT_TRUE(lote.desfechos.empty());
    // The connect stands alone: a refusal leaves before the loop, and X.25 has no hang-up call.
    ASSERT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_EQ(gravador.chamadas()[0].nome, "ConectarX25");
    EXPECT_EQ(banco.conta_consultas(), 0);
}

// A connect status that is not a number ends the run with the sentence and the library's words.
TEST_F(ExecucaoLoteTeste, X25StatusIlegivelTerminaComOTextoDaBiblioteca) {
    GravadorVelune gravador;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_gravador());
    gravador.responde("ConectarX25", "?? modem n\xe3o responde");
    try {
        roda(documentos({CPF_NADA_CONSTA}));
        ADD_FAILURE() << "an unreadable connect status must end the run";
    } catch (const quiral::Erro& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.\n"
                                            "?? modem não responde"));
    }
    // The throw comes from abre, ahead of the loop, so no item was reported or journaled.
    EXPECT_TRUE(lote.desfechos.empty());
    EXPECT_EQ(banco.conta_consultas(), 0);
}

TEST_F(ExecucaoLoteTeste, InterrompidoEntreDoisItensDesligaEGuardaOQueFoiRespondido) {
    GravadorVelune gravador;
    modo_tcp(true);
    usa(quiral::bureau::teste::biblioteca_gravador());
    // Three items are offered and two go out, as the count is checked before each one.
    lote.para_antes_de = 2;
    const ResultadoLote r = roda(documentos({CPF_NADA_CONSTA, CPF_COM_OCORRENCIA, "11144477735"}));
    EXPECT_EQ(r.fim, ResultadoLote::Fim::Interrompida);
    EXPECT_EQ(r.consultados, 2u);
    EXPECT_EQ(banco.conta_consultas(), 2);
    std::vector<std::string> nomes;
    for (const auto& c : gravador.chamadas()) nomes.push_back(c.nome);
    // An interruption leaves the loop by a break, so the normal encerra after it hangs up; the
    // third query is absent.
    EXPECT_EQ(nomes, (std::vector<std::string>{"DialUPConectar", "ConsultaSocket", "ConsultaSocket", "DialUPDesconectar"}));
}

// A journal failure ends the run: the items before it keep their rows, the line is hung up.
TEST_F(ExecucaoLoteTeste, FalhaDoJornalEncerraOLoteEDesliga) {
    GravadorVelune gravador;
    modo_tcp(true);
    usa(quiral::bureau::teste::biblioteca_gravador());
    ItensLote itens = documentos({CPF_NADA_CONSTA, CPF_COM_OCORRENCIA, "11144477735"});
    // Copied before itens.envio is replaced: the new lambda calls the old function, and calling
    // through the member would make it call itself without end.
    const auto envio = itens.envio;
    itens.envio = [&, envio](std::size_t n) {
        // This runs right before the query of item 1, when item 0 is already journaled. The query
        // still goes out, and it is the journal write after it that fails.
        if (n == 1) std::filesystem::remove_all(banco.dir_trabalho() + "Consulta");
        return envio(n);
    };
    // The recording front end neither mends nor keeps, so jornaliza rethrows on its first failure.
    EXPECT_THROW(roda(itens), ErroJornal);
    // An item is reported only after its journal write has returned, so the second one does not
    // appear although its query was answered.
    EXPECT_EQ(lote.desfechos.size(), 1u);
    EXPECT_EQ(banco.conta_consultas(), 1);
    ASSERT_FALSE(gravador.chamadas().empty());
    EXPECT_EQ(gravador.chamadas().back().nome, "DialUPDesconectar");
    EXPECT_EQ(gravador.chamadas().size(), 4u) << "connect, two queries, hang up";
}

// An answered item whose journal write fails is written again once the front end has mended
// the cause, or kept by the front end; then the run stops there and hangs up.
TEST_F(ExecucaoLoteTeste, ItemRespondidoSemJornalEGravadoDeNovoOuGuardado) {
    // Adds the two journal callbacks to the recorder: religa decides whether to retry, and a kept
    // item always gets the same path.
    struct Frente : AcompanhamentoLoteGravado {
        std::function<bool()> religa;
        std::vector<ConsultaNaoJornalizada> guardados;
        int tentativas = 0;
        bool religa_banco(int tentativa, const ErroJornal&) override {
            // Holds the number of the latest attempt, so a second failure would show up as 2.
            tentativas = tentativa;
            return religa();
        }
        std::optional<QString> guarda_nao_jornalizado(std::size_t, const ConsultaNaoJornalizada& c,
                                                      const ErroJornal&) override {
            // Copied because the engine's object is a local of jornaliza and is gone once the run
            // moves on.
            guardados.push_back(c);
            return QStringLiteral("/pendentes/1.json");
        }
    };
    // The same failure is run twice: first with a front end that restores the folder, then with
    // one that refuses to retry.
    for (const bool volta : {true, false}) {
        SCOPED_TRACE(volta ? "mended" : "kept");
        GravadorVelune gravador;
        modo_tcp(true);
        usa(quiral::bureau::teste::biblioteca_gravador());
        std::filesystem::create_directories(banco.dir_trabalho() + "Consulta");
        // Both rounds share one database, so rows are counted from this starting point.
        const int antes = banco.conta_consultas();
        Frente frente;
        // Restoring the folder before returning true is what lets the next attempt succeed; true
        // without it would bring the same failure back.
        frente.religa = [&] {
            if (!volta) return false;
            std::filesystem::create_directories(banco.dir_trabalho() + "Consulta");
            return true;
        };
        ItensLote itens = documentos({CPF_NADA_CONSTA, CPF_COM_OCORRENCIA, "11144477735"});
        const auto envio = itens.envio;
        itens.envio = [&, envio](std::size_t n) {
            // Breaks the journal for item 1 only after item 0 has its row.
            if (n == 1) std::filesystem::remove_all(banco.dir_trabalho() + "Consulta");
            return envio(n);
        };
        const ResultadoLote r = Executa_lote(motor(), QStringLiteral("CARTORIAL"), itens, frente);
        // One in both rounds, for different reasons: after mending, the second write succeeds, and
        // after a refusal the engine does not ask again.
        EXPECT_EQ(frente.tentativas, 1);
        if (volta) {
            EXPECT_EQ(r.fim, ResultadoLote::Fim::Concluida);
            // All three items have a row, item 1 through its second write, and the run went on to
            // item 2.
            EXPECT_EQ(banco.conta_consultas() - antes, 3);
            EXPECT_TRUE(frente.guardados.empty());
        } else {
            EXPECT_EQ(r.fim, ResultadoLote::Fim::SemJornal);
            // Only item 0 has a row: item 1 was kept elsewhere and item 2 was not sent.
            EXPECT_EQ(banco.conta_consultas() - antes, 1);
            ASSERT_EQ(frente.guardados.size(), 1u);
            // The row handed over is that of item 1, the one whose write failed, and it comes with
            // its page.
            EXPECT_EQ(std::get<JornalDocumento>(frente.guardados[0].linha).cic, CPF_COM_OCORRENCIA);
            EXPECT_TRUE(frente.guardados[0].pagina.contains(QStringLiteral("</html>"), Qt::CaseInsensitive));
            ASSERT_EQ(frente.desfechos.size(), 2u);
            EXPECT_EQ(frente.desfechos[1].pendente, QStringLiteral("/pendentes/1.json"));
            // A kept item is not a failure although it has no code, because falhou also requires
            // pendente to be empty.
            EXPECT_FALSE(frente.desfechos[1].falhou());
            // Stopping after a kept item is a break and not a throw, so the line is closed by the
            // encerra after the loop.
            EXPECT_EQ(gravador.chamadas().back().nome, "DialUPDesconectar");
        }
    }
}
