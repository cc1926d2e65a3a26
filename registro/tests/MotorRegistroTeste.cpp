// The registration engine with no window, against a real database and the real simulator
// through the real link library: what it asks, what it sends, what it keeps, and the one box
// each outcome carries; the recovery file when the bureau's records changed (or may have) and
// the local copy could not follow.
#include "registro/MotorRegistro.h"

#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"
#include "registro/RespostaRegistro.h"

#include "bureau/LigacaoVelune.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "consulta/tests/apoio/BancoConsulta.h"
#include "shell/comum/Relogio.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace registro;
using Fim = DesfechoRegistro::Fim;
using quiral::TipoCaixa;
using quiral::bureau::teste::VariavelAmbiente;
using simulador::teste::ProcessoSimulador;

const QDate HOJE(2027, 3, 15);
// The document decides how the simulator behaves. CPF and CNPJ get ordinary answers; the three
// below each force one kind of failure.
const QString CPF = "52998224725";
const QString CNPJ = "11444777000161";
const QString TRAVA = "22222222222";    // the simulator never answers
const QString QUEDA = "33333333333";    // the simulator cuts the connection mid-answer
const QString RECUSA = "66666666666";   // the simulator refuses every registration

// Qt needs argc and argv to stay valid for the application's whole life, so they are static along
// with it. The local static also gives one application per process, created on the first call.
QCoreApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "registro_testes";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Stands in for the operator: answers from sim and escolha, and records what the engine asked and
// announced. Assigning {} brings back the yes answer, no choice and empty records.
struct AcompanhamentoGravado : AcompanhamentoRegistro {
    bool sim = true;
    std::optional<int> escolha;
    std::vector<QString> perguntas;
    std::vector<size_t> listas;   // rows offered
    std::vector<bool> chamadas;

    bool confirma(const QString& pergunta) override {
        perguntas.push_back(pergunta);
        return sim;
    }
    std::optional<int> escolhe(const std::vector<RegistroAtivo>& ativos) override {
        listas.push_back(ativos.size());
        return escolha;
    }
    // A call to the bureau is expected to leave true and then false here; an empty list shows that
    // no call was announced.
    void chamada(bool ativa) override { chamadas.push_back(ativa); }
};

class MotorRegistroTeste : public ::testing::Test {
protected:
    MotorRegistroTeste() { aplicacao(); }

    // Created on first use and then kept, so that a request repeated within a test reaches the
    // same engine, as the JaEnviado check needs.
    MotorRegistro& motor() {
        if (!motor_)
            motor_ = std::make_unique<MotorRegistro>(
                ContextoRegistro{ligacao, banco.transacao(), arquivo(), relogio});
        return *motor_;
    }
    std::filesystem::path arquivo() const { return Arquivo_recuperacao(banco.pasta()); }
    std::string recuperacao() const {
        std::ifstream f(arquivo());
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    AcessoBureau acesso() const { return {simulador.host(), simulador.porta(), "11001", "segredo"}; }

    InclusaoCheque cheque(const QString& cic) const {
        InclusaoCheque r = Nova_inclusao_cheque(HOJE);
        r.CIC = cic;
        r.NOME = "EMITENTE";
        r.BANCO = "341";
        r.AGENCIA = "0123";
        r.CHEQUE = "000451";
        r.VR_CHEQUE = db::Centavos{123456};
        r.DT_VENCIMENTO = HOJE.addDays(-40);
        r.ENDERECO = "RUA A, 1";
        r.BAIRRO = "CENTRO";
        r.CIDADE = "SANTOS";
        r.UF = "SP";
        r.CEP = "11010-000";
        return r;
    }
    // Library texts and local row come from the same record, but the row is built without the
    // access data. That is what keeps the password out of anything written from the row.
    PedidoInclusao inclusao(const InclusaoCheque& r) const {
        return {"RegistroCheque", Argumentos_RegistroCheque(r, acesso()), Linha_inclusao_cheque(r, 7),
                PERGUNTA_INCLUSAO_CHEQUE, RECUSA_INCLUSAO_CHEQUE};
    }
    // The active copies are looked up while the request is built, so they have to be written
    // before this is called. User 9 differs from the 1 used by grava, which lets situacao show who
    // cancelled.
    PedidoExclusao exclusao(const QString& cic) {
        PedidoExclusao p;
        p.ativos = Cheques_ativos(banco.transacao(), cic);
        p.nenhum_selecionado = NENHUM_CHEQUE;
        p.pergunta = PERGUNTA_EXCLUSAO_CHEQUE;
        p.exportacao = "CancelamentoCheque";
        p.argumentos = Argumentos_CancelamentoCheque(cic, acesso());
        p.recusa = RECUSA_EXCLUSAO_CHEQUE;
        p.identificacao = {{"TIPO_REGISTRO", "C"}, {"CIC", cic.toStdString()}};
        p.cod_usuario = 9;
        return p;
    }
    int grava(const QString& cic) { return Grava_inclusao(banco.transacao(), Linha_inclusao_cheque(cheque(cic), 1)); }
    int linhas(const QString& cic) { return static_cast<int>(Cheques_ativos(banco.transacao(), cic).size()); }
    // "K" is an active copy and "C 9" one cancelled by user 9; the user is left out while the
    // column is null.
    std::string situacao(int codigo) {
        db::Comando c(banco.transacao(), "SELECT STATUS, COD_USUARIO_EXCLUSAO FROM REGISTRO WHERE COD_REGISTRO = :C");
        c.define("C", int32_t{codigo});
        c.abre();
        if (!c.proximo()) return "<sem linha>";
        return c.texto("STATUS") + (c.nulo("COD_USUARIO_EXCLUSAO") ? "" : " " + c.texto("COD_USUARIO_EXCLUSAO"));
    }
    // Every later attachment fails on REGISTRO's `operacao` ("INSERT" or "UPDATE").
    void bloqueia(const std::string& operacao) {
        // The exception comes first because the trigger names it. The operation decides what
        // fails: INSERT stops new copies, UPDATE stops the mark of a cancellation.
        banco.executa("CREATE EXCEPTION E_REGISTRO 'registro bloqueado'");
        banco.executa("CREATE TRIGGER T_REGISTRO FOR REGISTRO BEFORE " + operacao +
                      " AS BEGIN EXCEPTION E_REGISTRO; END");
        // Only an attachment made after the trigger fires it.
        banco.conexao().desconecta();
        banco.conexao().conecta();
    }

    consulta::teste::BancoConsulta banco;
    ProcessoSimulador simulador;
    quiral::bureau::LigacaoVelune ligacao{quiral::bureau::teste::biblioteca_velune()};
    quiral::RelogioFixo relogio{QDateTime(HOJE, QTime(10, 30))};
    // No answer ever comes for TRAVA, so that call ends through this timeout, with 999Tempo
    // esgotado as its answer.
    VariavelAmbiente prazo{"VELUNE_TIMEOUT_RESPOSTA", "1"};
    AcompanhamentoGravado acompanhamento;

private:
    // Declared last, so it is destroyed before the connection, the simulator and the database it
    // works with.
    std::unique_ptr<MotorRegistro> motor_;
};

// Each way an inclusion ends: the question, the call, the row, the recovery file and the one box.
TEST_F(MotorRegistroTeste, InclusaoDoPedidoAoDesfecho) {
    struct Caso {
        const char* nome;
        QString cic;
        bool sim;
        Fim fim;
        int linhas;                           // active local rows of the document afterwards
        std::optional<AvisoRegistro> aviso;   // unchecked text when the tipo alone matters
        std::string anotado;                  // the recovery file's heading, empty for none
    };
    // Refused and unconfirmed requests leave neither row nor file. An unknown outcome leaves no
    // row but a note in the file, since the bureau may hold the registration. The text of a
    // refusal is the fixed heading, a \r and the bureau's own reason.
    const Caso casos[] = {
        {"aceita", CPF, true, Fim::Efetivada, 1,
         AvisoRegistro{TipoCaixa::Aviso, quiral::titulo_atencao, SUCESSO_INCLUSAO}, ""},
        {"não confirmada", CNPJ, false, Fim::NaoConfirmada, 0, std::nullopt, ""},
        {"recusada", RECUSA, true, Fim::Recusada, 0,
         AvisoRegistro{TipoCaixa::Erro, quiral::titulo_transacao,
                       RECUSA_INCLUSAO_CHEQUE + "\rDocumento impedido de registro pelo bureau"},
         ""},
        {"sem resposta", TRAVA, true, Fim::Incerta, 0, std::nullopt, INCLUSAO_INCERTA},
        {"conexão cortada", QUEDA, true, Fim::Incerta, 0, std::nullopt, INCLUSAO_INCERTA},
    };
    // Database, simulator and engine are shared by the cases; a different document in each keeps
    // the row counts apart.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The file is appended to, so the note of one unknown case would otherwise satisfy the
        // next one, which expects the same heading.
        std::filesystem::remove(arquivo());
        acompanhamento = {};
        acompanhamento.sim = c.sim;
        const DesfechoRegistro d = motor().inclui(inclusao(cheque(c.cic)), acompanhamento);

        EXPECT_EQ(d.fim, c.fim);
        EXPECT_EQ(acompanhamento.perguntas, std::vector<QString>{PERGUNTA_INCLUSAO_CHEQUE});
        // A no from the operator must stop before the call, so nothing is recorded; otherwise the
        // call is announced and closed, even when the connection is cut.
        EXPECT_EQ(acompanhamento.chamadas, c.sim ? (std::vector<bool>{true, false}) : std::vector<bool>{});
        EXPECT_EQ(linhas(c.cic), c.linhas);
        EXPECT_EQ(d.codigo.has_value(), c.linhas == 1);
        // An empty expectation here does not mean no box: the unknown cases check theirs further
        // down.
        if (c.aviso) {
            EXPECT_EQ(d.aviso, c.aviso);
        }
        EXPECT_FALSE(d.erro);
        if (c.anotado.empty()) {
            EXPECT_FALSE(std::filesystem::exists(arquivo()));
        } else {
            // Unknown: said so, where it was noted, and noted with the record (never the password).
            ASSERT_TRUE(d.aviso);
            EXPECT_EQ(d.aviso->tipo, TipoCaixa::Erro);
            EXPECT_TRUE(d.aviso->texto.startsWith("Não se sabe se o registro de inclusão foi efetivado no bureau."))
                << d.aviso->texto.toStdString();
            EXPECT_TRUE(d.aviso->texto.contains(QString::fromStdString(arquivo().string())));
            EXPECT_TRUE(Resultado_incerto(d.resposta)) << d.resposta.toStdString();
            const std::string texto = recuperacao();
            EXPECT_NE(texto.find("[15/03/2027 10:30:00 " + c.anotado + "]\n"), std::string::npos) << texto;
            EXPECT_NE(texto.find("CIC=" + c.cic.toStdString() + "\n"), std::string::npos) << texto;
            EXPECT_EQ(texto.find("segredo"), std::string::npos);
        }
    }
}

// Accepted by the bureau, the row refused by the database: told once that the bureau holds it
// and where it was kept; the same record is never sent again, another one is.
TEST_F(MotorRegistroTeste, AceitoSemLinhaNaoEEnviadoDeNovo) {
    bloqueia("INSERT");
    const PedidoInclusao pedido = inclusao(cheque(CPF));
    const DesfechoRegistro d = motor().inclui(pedido, acompanhamento);
    EXPECT_EQ(d.fim, Fim::SemCopiaLocal);
    // The expected text is built with the error and the answer left empty and must still match, so
    // the box contains neither; the database's error is in d.erro.
    EXPECT_EQ(d.aviso, (AvisoRegistro{TipoCaixa::Erro, quiral::titulo_transacao,
                                      FalhaGravacaoInclusao("", arquivo(), true, "").mensagem()}));
    ASSERT_TRUE(d.erro);
    EXPECT_TRUE(d.erro->contains("registro bloqueado"));
    EXPECT_NE(recuperacao().find(ACEITO_NAO_GRAVADO), std::string::npos);

    acompanhamento = {};
    // The identical request, to the same engine. The box is now an alert that points to the file,
    // not another error.
    const DesfechoRegistro outra_vez = motor().inclui(pedido, acompanhamento);
    EXPECT_EQ(outra_vez.fim, Fim::JaEnviado);
    EXPECT_TRUE(acompanhamento.perguntas.empty()) << "nothing asked";
    EXPECT_TRUE(acompanhamento.chamadas.empty()) << "nothing sent";
    EXPECT_EQ(outra_vez.aviso,
              (AvisoRegistro{TipoCaixa::Alerta, quiral::titulo_transacao, Mensagem_ja_enviado(arquivo())}));

    // Only the cheque number differs, so the engine cannot be going by the document alone. This
    // record is sent, and as inserts are still blocked it ends as SemCopiaLocal too.
    InclusaoCheque outro = cheque(CPF);
    outro.CHEQUE = "000452";
    EXPECT_EQ(motor().inclui(inclusao(outro), acompanhamento).fim, Fim::SemCopiaLocal);
    EXPECT_EQ(acompanhamento.chamadas, (std::vector<bool>{true, false}));
}

// Each way a cheque cancellation ends, from the local look-up to the mark.
TEST_F(MotorRegistroTeste, ExclusaoDoPedidoAoDesfecho) {
    struct Caso {
        const char* nome;
        int copias;                   // active local copies before
        bool registrado_no_bureau;    // the simulator holds a registration of the document
        std::optional<int> escolha;   // the list's answer, by position
        Fim fim;
        std::vector<std::string> depois;   // the copies afterwards
        size_t listas, perguntas;
    };
    // The list is offered when there are two or three copies; with none or one the engine goes
    // straight to the question. Leaving the list without a choice ends before the question. With
    // three copies and position 1 chosen, the second alone becomes "C 9".
    const Caso casos[] = {
        {"uma cópia", 1, true, std::nullopt, Fim::Efetivada, {"C 9"}, 0, 1},
        {"sem cópia local", 0, true, std::nullopt, Fim::Efetivada, {}, 0, 1},
        {"escolhida na lista", 3, true, 1, Fim::Efetivada, {"K", "C 9", "K"}, 1, 1},
        {"lista sem escolha", 2, true, std::nullopt, Fim::NadaEscolhido, {"K", "K"}, 1, 0},
        {"recusada", 1, false, std::nullopt, Fim::Recusada, {"K"}, 0, 1},
    };
    // Copies and registrations stay from one case to the next, so a new case needs a new document
    // at the same position. The last, CNPJ, belongs to the refused case and must have no
    // registration in the simulator.
    const QStringList documentos{"11144477735", "22233344405", "33344455560", CPF, CNPJ};   // one per case
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString cic = documentos.at(n++);
        std::vector<int> codigos;
        for (int i = 0; i < c.copias; ++i) codigos.push_back(grava(cic));
        if (c.registrado_no_bureau) {
            // Called through the library directly, so the simulator gets a registration without a
            // local row being written. An answer starting with 000 is an acceptance.
            ASSERT_TRUE(Chama_registro(ligacao, "RegistroCheque", Argumentos_RegistroCheque(cheque(cic), acesso()))
                            .startsWith("000"));
        }
        acompanhamento = {};
        if (c.escolha) acompanhamento.escolha = codigos.at(size_t(*c.escolha));
        const DesfechoRegistro d = motor().exclui(exclusao(cic), acompanhamento);

        EXPECT_EQ(d.fim, c.fim);
        EXPECT_EQ(acompanhamento.listas.size(), c.listas);
        EXPECT_EQ(acompanhamento.perguntas.size(), c.perguntas);
        std::vector<std::string> depois;
        for (int codigo : codigos) depois.push_back(situacao(codigo));
        EXPECT_EQ(depois, c.depois);
        if (c.fim == Fim::Efetivada) {
            EXPECT_EQ(d.aviso, (AvisoRegistro{TipoCaixa::Aviso, quiral::titulo_atencao, SUCESSO_EXCLUSAO}));
        }
        if (c.fim == Fim::NadaEscolhido) {
            EXPECT_EQ(d.erro, NENHUM_CHEQUE);
            EXPECT_FALSE(d.aviso);
        }
        if (c.fim == Fim::Recusada) {
            ASSERT_TRUE(d.aviso);
            EXPECT_EQ(d.aviso->texto, RECUSA_EXCLUSAO_CHEQUE + "\rDocumento sem registro de cheque ativo");
        }
    }
    // None of the five cases leaves a mismatch or a doubt about what the bureau holds, so no file
    // may appear.
    EXPECT_FALSE(std::filesystem::exists(arquivo()));
}

// The bureau cancelled and the mark fails, or nobody knows whether it cancelled: the copy stays
// active, the operator is told so once, and the cancellation is noted with the copy's code.
TEST_F(MotorRegistroTeste, ExclusaoSemMarcaOuIncertaFicaAnotada) {
    // TRAVA needs no registration in the simulator, since it never answers; CPF does, or its
    // cancellation would be refused instead of accepted.
    const int incerta = grava(TRAVA);
    const int aceita = grava(CPF);
    ASSERT_TRUE(
        Chama_registro(ligacao, "RegistroCheque", Argumentos_RegistroCheque(cheque(CPF), acesso())).startsWith("000"));

    const DesfechoRegistro d1 = motor().exclui(exclusao(TRAVA), acompanhamento);
    EXPECT_EQ(d1.fim, Fim::Incerta);
    EXPECT_EQ(situacao(incerta), "K");
    EXPECT_TRUE(d1.aviso->texto.startsWith("Não se sabe se o registro de exclusão foi efetivado no bureau."));

    bloqueia("UPDATE");
    const DesfechoRegistro d2 = motor().exclui(exclusao(CPF), acompanhamento);
    EXPECT_EQ(d2.fim, Fim::SemCopiaLocal);
    EXPECT_EQ(situacao(aceita), "K");
    ASSERT_TRUE(d2.aviso && d2.erro);
    EXPECT_EQ(d2.aviso->texto,
              Mensagem_exclusao_sem_marca(aceita, QStringLiteral("Os dados estão anotados em %1.")
                                                      .arg(QString::fromStdString(arquivo().string()))));

    const std::string texto = recuperacao();
    // Builds the block up to RESPOSTA=, and the checks add the start of the expected answer: 999
    // for the timeout, 000 for an accepted cancellation. COD_REGISTRO tells which copy is still
    // marked active.
    const auto bloco = [&](const std::string& cabecalho, const QString& cic, int codigo) {
        return "[15/03/2027 10:30:00 " + cabecalho + "]\nTIPO_REGISTRO=C\nCIC=" + cic.toStdString() +
               "\nCOD_REGISTRO=" + std::to_string(codigo) + "\nRESPOSTA=";
    };
    EXPECT_NE(texto.find(bloco(EXCLUSAO_INCERTA, TRAVA, incerta) + "999Tempo esgotado"), std::string::npos) << texto;
    EXPECT_NE(texto.find(bloco(EXCLUSAO_NAO_MARCADA, CPF, aceita) + "000"), std::string::npos) << texto;
}

}  // namespace
