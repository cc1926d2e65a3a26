// The screen's side of a run and its ways out: the X.25 arguments and Cancela, cancelling a dial
// or a hung transfer with Esc, closing the window while the bureau is slow or silent, leaving the
// program during a call, the waiting panel's place, and the parameter row re-read on activation.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/tests/apoio/EstadoTelaConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "bureau/tests/apoio/ModemSimulado.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/TF_CONSULTA.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QProcess>
#include <QTimer>

#include <fstream>

using namespace std::chrono_literals;
using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using quiral::bureau::teste::ModemSimulado;
using quiral::bureau::teste::VariavelAmbiente;
using simulador::teste::ProcessoSimulador;

namespace {

// The check digits hold: the weighted sums are 295 and 347, giving 2950 % 11 = 2 and 3470 % 11 =
// 5.
const char* const CPF = "52998224725";

// Each test gets a fresh environment and message script. The usual order is to choose the library
// or simulator, set the parameters, open the screen, arm any timer that must act during the call,
// and only then call consulta(), after which the outcome is read.
class ExecucaoTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;

    void modo_x25(const std::string& telefone = "30603000") {
        // The first element spells out std::pair so that the remaining braces can be converted to
        // the same type. The values have to be in place before the screen reads the row, that is
        // before it is opened or activated again.
        for (auto [coluna, valor] : {std::pair{"FORMA_ACESSO", "1"}, {"PORTA_COM", "1"}, {"STR_INICIALIZACAO", "AT&F"},
                                     {"VELOCIDADE", "7"}, {"LINHA_EXTERNA", "0,"}, {"NIU_1", "5551234"},
                                     {"SENHA_NIU_1", "chave"}, {"TIPO_DISCAGEM", "1"}, {"DTE", "72300001"}})
            amb.define_param(coluna, valor);
        amb.define_param("TELEFONE", telefone);
    }
    QWidget* abre_cartorial(const char* cpf = CPF) {
        QWidget* tela = amb.abre_produto("5");
        digita_e_sai(tela, "dbe_cic", cpf);
        processa_eventos();
        return tela;
    }
    // The tests read the result as soon as this returns, so whatever must happen in the middle of
    // a call is put on a timer beforehand; a statement after it would come too late.
    void consulta(QWidget* tela) {
        roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
        QTest::keyClick(tela, Qt::Key_F1);
    }
    QString pagina(QWidget* tela) { return filho<QTextBrowser>(tela, "wb_resultado")->toPlainText(); }
    bool restaurada(QWidget* tela) {
        // isVisibleTo(tela) asks whether the control would show if the screen did, so the check
        // depends on the controls' own state and not on whether the window itself is on display.
        return filho<QWidget>(tela, "sb_consulta")->isVisibleTo(tela) && filho<QWidget>(tela, "sb_nova")->isVisibleTo(tela) &&
               filho<QWidget>(tela, "sb_saida")->isVisibleTo(tela) && !filho<QWidget>(tela, "sb_cancela")->isVisibleTo(tela) &&
               !filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela) && !AmbienteConsulta::discando(tela);
    }
};

}  // namespace

TEST_F(ExecucaoTeste, X25ArgumentosExatos) {
    GravadorVelune gravador;
    amb.usa_gravador();
    modo_x25();
    QWidget* tela = abre_cartorial();
    consulta(tela);
    const auto chamadas = gravador.chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].nome, "ConectarX25");
    // The fourth argument joins LINHA_EXTERNA and TELEFONE: "0," and "30603000" become
    // "0,30603000". The DTE closes the list.
    EXPECT_EQ(chamadas[0].argumentos,
              (std::vector<std::string>{"1", "AT&F", "7", "0,30603000", "5551234", "chave", "11001", "segredo",
                                        "1", "2", "0", "72300001"}));
    EXPECT_EQ(chamadas[1].nome, "ConsultaX25");
    // All 29 positions start empty and only the filled ones are set, so the comparison also fails
    // when a value slips into a position that should stay empty.
    std::vector<std::string> x25(29);
    x25[0] = "A", x25[1] = "HTML", x25[3] = "5", x25[4] = "CARTORIAL", x25[6] = CPF, x25[15] = "1", x25[25] = "08",
    x25[26] = "11001", x25[27] = "segredo";
    EXPECT_EQ(chamadas[1].argumentos, x25);
    EXPECT_EQ(amb.conta_consultas(), 1);
    EXPECT_TRUE(restaurada(tela));

    // An empty access mode takes the X.25 path too, without showing Cancela.
    amb.define_param("FORMA_ACESSO", "");
    // The screen is already open and re-reads its parameters on activation, so it has to lose the
    // active state and regain it before the emptied FORMA_ACESSO counts.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(tela);
    filho<QWidget>(tela, "dbe_cic")->setFocus();
    // Both flags start at the value that fails the test, so a watcher that never sees the panel
    // cannot pass for success.
    bool cancela_visivel = true, em_execucao = false;
    gravador.responde("ConectarX25", "00 - Conectado");
    gravador.segura();   // the call waits in the library until the screen has been looked at
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, tela, [&] {
        // Looking before the panel is up would find Cancela hidden simply because the run had not
        // begun.
        if (!filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela)) return;
        em_execucao = true;
        cancela_visivel = filho<QWidget>(tela, "sb_cancela")->isVisibleTo(tela);
        vigia.stop();
        // The held call goes on only from here. If the watcher never got this far, the run would
        // stay waiting in the library.
        gravador.libera();
    });
    vigia.start(5);
    consulta(tela);
    EXPECT_TRUE(em_execucao);
    // Two calls belong to the first run and two to this one, so index 2 is the second run's
    // connection.
    EXPECT_EQ(gravador.chamadas().size(), 4u);
    EXPECT_EQ(gravador.chamadas()[2].nome, "ConectarX25");
    EXPECT_FALSE(cancela_visivel);
}

TEST_F(ExecucaoTeste, X25ConexaoRecusadaOuIlegivel) {
    GravadorVelune gravador;
    amb.usa_gravador();
    modo_x25();
    // The answers are used up in order: the first run gets the refusal and the second the text
    // without a status. \xe3 is the Windows-1252 a with tilde.
    gravador.responde("ConectarX25", "01 - Conex\xe3o recusada pela rede de pacotes.");
    gravador.responde("ConectarX25", "sem status");
    QWidget* tela = abre_cartorial();
    consulta(tela);
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("Usuário: MARIA OPERADORA")));
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("- Conexão recusada pela rede de pacotes.")));
    // The two leading digits become the return code, while the rest of the answer is shown on the
    // page under the operator header.
    EXPECT_EQ(AmbienteConsulta::retorno(tela), "01");

    // The script is written out here instead of calling consulta() because the error box has to be
    // expected after the question and before F1 is pressed.
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    // A status that is not a number is told with the library's own text under the sentence.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.\nsem status"));
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    // Neither failure may be followed by ConsultaX25: without a connection there is nothing to
    // query and nothing to journal.
    for (const auto& c : gravador.chamadas()) EXPECT_EQ(c.nome, "ConectarX25");
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_TRUE(restaurada(tela));
}

TEST_F(ExecucaoTeste, CancelaDuranteADiscagem) {
    ModemSimulado linha;
    amb.usa_velune();
    modo_x25("30609999");   // the simulator's slow dial
    QWidget* tela = abre_cartorial();
    bool cancela_visivel = false, discando = false;
    // This fires while consulta() below is still waiting on the dial. The flags are taken before
    // Esc, since the cancellation hides the button again.
    QTimer::singleShot(700, tela, [&] {
        cancela_visivel = filho<QWidget>(tela, "sb_cancela")->isVisibleTo(tela);
        discando = AmbienteConsulta::discando(tela);
        QTest::keyClick(tela, Qt::Key_Escape);
    });
    consulta(tela);
    EXPECT_TRUE(cancela_visivel);
    EXPECT_TRUE(discando);
    // A cancelled dial returns "05", whereas the cancelled broadband transfer further down returns
    // "99".
    EXPECT_EQ(AmbienteConsulta::retorno(tela), "05");
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("cancelada")));
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_TRUE(restaurada(tela));
}

TEST_F(ExecucaoTeste, TeclasDuranteAConsultaEFecharAJanela) {
    const auto regras = amb.pasta() / "regras.txt";
    // The rule delays only this document, by six seconds. The timer starts at 500 ms and may wait
    // 4000 ms more for the clock, so its work is over by about 4500 ms, with the call still
    // pending.
    std::ofstream(regras) << CPF << " atraso 6000\n";
    ProcessoSimulador simulador({"--regras", regras.string()});
    amb.usa_simulador(simulador);
    // QPointer turns null when the widget is destroyed, which lets the test see the deletion
    // without touching a dead object.
    QPointer<QWidget> tela = abre_cartorial();
    QString tempo;
    bool visivel_apos_fechar = true;
    QTimer::singleShot(500, tela, [&] {
        // The elapsed time ticks while the bureau is slow.
        auto* relogio = filho<QLabel>(tela, "lb_tempo");
        // qWaitFor keeps processing events, without which the label could not tick.
        EXPECT_TRUE(QTest::qWaitFor([&] { return relogio->text() != "00:00:00"; }, 4000));
        tempo = relogio->text();
        QTest::keyClick(tela, Qt::Key_F1);   // no second run
        QTest::keyClick(tela, Qt::Key_F2);   // the entry stays
        QTest::keyClick(tela, Qt::Key_F3);   // the window stays
        EXPECT_EQ(filho<QLineEdit>(tela, "dbe_cic")->text(), CPF);
        EXPECT_TRUE(tela->isVisible());
        // Closing in the middle of a call must hide the window at once, although the object itself
        // may live until the call has unwound.
        tela->close();
        visivel_apos_fechar = tela->isVisible();
    });
    consulta(tela);
    EXPECT_NE(tempo, "00:00:00");
    EXPECT_FALSE(visivel_apos_fechar);
    for (int i = 0; i < 20 && tela; ++i) {
        // Ordinary event processing may leave deferred deletions queued, so they are sent
        // explicitly. The loop stops as soon as the pointer is null and gives up after 20 rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa_eventos();
    }
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}

TEST_F(ExecucaoTeste, AtivacaoReleOModoDeAcesso) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = abre_cartorial();
    // The mode changes after the screen was opened, so X.25 can be used below only if activation
    // reads the row again.
    modo_x25();
    QWidget outra;
    outra.show();
    // Another window has to become active first; activating a screen that is already active would
    // produce no change to react to.
    QApplication::setActiveWindow(&outra);
    processa_eventos();
    outra.hide();
    QApplication::setActiveWindow(tela);
    tela->activateWindow();
    filho<QWidget>(tela, "dbe_cic")->setFocus();
    processa_eventos();
    consulta(tela);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    ASSERT_FALSE(gravador.chamadas().empty());
    // The first library call tells the path taken, since ConectarX25 belongs to the X.25 one
    // alone.
    EXPECT_EQ(gravador.chamadas().front().nome, "ConectarX25");
}

TEST_F(ExecucaoTeste, EscInterrompeUmaChamadaDeBandaLargaTravada) {
    ProcessoSimulador simulador({"--falha", "trava"});
    amb.usa_simulador(simulador);
    QWidget* tela = abre_cartorial();
    bool cancela_visivel = true;
    // Starting at true makes the test fail if the timer never runs.
    bool parou_por_fora = true;
    QTimer::singleShot(500, tela, [&] {
        cancela_visivel = filho<QWidget>(tela, "sb_cancela")->isVisibleTo(tela);
        // Esc in another window is that window's; the screen whose call runs has the focus.
        QWidget fora;
        fora.show();
        QTest::keyClick(&fora, Qt::Key_Escape);
        processa_eventos();
        // The cast reaches em_execucao(), which QWidget lacks. The run must still be going after
        // the Esc sent to the other window; only the next Esc, sent to the screen itself, may end
        // it.
        parou_por_fora = !static_cast<consulta::TelaExecucao*>(tela)->em_execucao();
        QTest::keyClick(tela, Qt::Key_Escape);
    });
    consulta(tela);
    EXPECT_FALSE(parou_por_fora);
    EXPECT_FALSE(cancela_visivel) << "the button stays an X.25 affair";
    EXPECT_EQ(AmbienteConsulta::retorno(tela), "99");
    EXPECT_TRUE(pagina(tela).contains(QStringLiteral("cancelada"))) << pagina(tela).toStdString();
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_TRUE(restaurada(tela));
}

TEST_F(ExecucaoTeste, JanelaFechadaDuranteChamadaTravadaNaoPrendeAProxima) {
    ProcessoSimulador travado({"--falha", "trava"});
    amb.usa_simulador(travado);
    QPointer<QWidget> primeira = abre_cartorial();
    // The simulator never answers here, so consulta() below can return only because closing the
    // window ends the call.
    QTimer::singleShot(500, primeira, [&] { primeira->close(); });
    consulta(primeira);
    for (int i = 0; i < 20 && primeira; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa_eventos();
    }
    EXPECT_TRUE(primeira.isNull());

    // The second screen shares the process and environment with the first. Anything the abandoned
    // call still held would block this run or spoil its "00" and its single journal row.
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* segunda = abre_cartorial();
    consulta(segunda);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(AmbienteConsulta::retorno(segunda), "00");
    EXPECT_EQ(amb.conta_consultas(), 1);
}

TEST_F(ExecucaoTeste, PainelDeEsperaAparecInteiroEm1024x768) {
    // The resolution is written before the screen is opened, so that the layout is built for it.
    amb.grava_ini("Tela", "Resolucao", "1024x768");
    // The answer takes 1500 ms and the measurement happens at 300 ms, while the panel should still
    // be up.
    ProcessoSimulador simulador({"--atraso", "1500"});
    amb.usa_simulador(simulador);
    QWidget* tela = abre_cartorial();
    QRect painel, area;
    QTimer::singleShot(300, tela, [&] {
        auto* espera = filho<QWidget>(tela, "pa_espera");
        // isVisible() requires the whole chain of parents to be shown. A hidden panel leaves a
        // null rectangle, which the assertion after the run turns into a failure of its own
        // instead of a misleading position.
        painel = espera->isVisible() ? espera->geometry() : QRect();
        area = filho<QWidget>(tela, "ts_resultado")->rect();
    });
    consulta(tela);
    ASSERT_FALSE(painel.isNull()) << "the waiting panel shows while the bureau answers";
    EXPECT_TRUE(area.contains(painel)) << "panel " << painel.x() << "," << painel.y() << " " << painel.width() << "x"
                                       << painel.height() << " in " << area.width() << "x" << area.height();
}

// Leaving the program while a call runs ends it promptly, over broadband (a bureau that never
// answers) and over X.25 (a dial that takes a minute).
TEST(SaidaDoPrograma, DuranteUmaChamadaTerminaOProcesso) {
    for (const char* modo : {"tcp", "x25"}) {
        QProcess programa;
        // Errors go straight to the test's own output, leaving standard output with nothing but
        // the line compared below.
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.start(QStringLiteral(SAIDA_DURANTE_CHAMADA), {modo});
        ASSERT_TRUE(programa.waitForStarted()) << modo;
        // Thirty seconds is less than the minute the dial takes, so a program that merely waited
        // for the call to end would fail here.
        const bool terminou = programa.waitForFinished(30000);
        if (!terminou) {
            programa.kill();
            // Waiting after kill() reaps the child before the QProcess object is destroyed.
            programa.waitForFinished();
        }
        EXPECT_TRUE(terminou) << modo << ": still running 30 s after it was told to quit";
        EXPECT_EQ(programa.exitCode(), 0) << modo;
        // The printed line shows that the program reached its own end, which the exit code alone
        // would not tell.
        EXPECT_EQ(QString::fromUtf8(programa.readAllStandardOutput()).trimmed(), "fim 0") << modo;
    }
}
