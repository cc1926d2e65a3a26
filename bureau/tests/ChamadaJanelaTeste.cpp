/*
 * Checks how a window behaves while it holds a bureau call: inputs locked, Esc and close requests
 * diverted, everything restored afterwards. Tela builds a small real window and counts actions,
 * Escs and close requests, while the tests send it synthetic keys between `inicia` and `termina`.
 * The closing tests also run a real call through ExecutorChamada, whose local event loop lets a
 * timer close the window in mid-call. The holder of the call is program-wide, so each test must
 * release it before the next one starts.
 */
#include "bureau/ChamadaJanela.h"

#include "bureau/ExecutorChamada.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <thread>

using quiral::bureau::ChamadaEmAndamento;
using quiral::bureau::ChamadaJanela;
using quiral::bureau::ExecutorChamada;

namespace {

// Qt allows one application object per process, so the tests share it and never delete it.
// QApplication keeps references to argc and argv, which is why they are static.
void garante_aplicacao() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char nome[] = "chamada_janela_testes";
    static char* argv[] = {nome, nullptr};
    new QApplication(argc, argv);
}

// Several passes, because handling one event can queue another: the zero timer after a call closes
// the window, whose deletion is itself deferred.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A screen in miniature: an edit, an action on F1, a waiting panel with Cancela.
struct Tela {
    // First member, since the initialisers below use it as parent. The QPointer turns null when
    // the window deletes itself on closing, so the destructor then deletes nothing.
    QPointer<QWidget> janela = new QWidget;
    QLineEdit* edit = new QLineEdit(janela);
    QPushButton* confirma = new QPushButton(QStringLiteral("Confirma"), janela);
    QFrame* espera = new QFrame(janela);
    QPushButton* cancela = new QPushButton(QStringLiteral("Cancela"), espera);
    // A child of the window, destroyed with it: don't use this pointer once `janela` is null.
    ChamadaJanela* chamada;
    int acoes = 0, escs = 0, pedidos = 0;

    explicit Tela(ChamadaJanela::AoFechar modo = ChamadaJanela::AoFechar::Interrompe) {
        janela->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(janela);
        layout->addWidget(edit);
        layout->addWidget(confirma);
        layout->addWidget(espera);
        QObject::connect(confirma, &QPushButton::clicked, janela, [this] { ++acoes; });
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), janela);
        f1->setContext(Qt::WidgetWithChildrenShortcut);
        // Goes through the button, and click() on a disabled button does nothing; a locked
        // Confirma thus also stops F1.
        QObject::connect(f1, &QShortcut::activated, confirma, &QPushButton::click);
        chamada = new ChamadaJanela(janela, modo);
        // Freeing the panel frees the Cancela button inside it too.
        chamada->libera(espera);
        chamada->ao_esc([this] { ++escs; });
        chamada->ao_pedir_fechamento([this] { ++pedidos; });
    }
    ~Tela() { delete janela.data(); }

    void mostra() {
        janela->show();
        // A widget reports focus only in the active window, so activation comes before setFocus.
        QApplication::setActiveWindow(janela);
        edit->setFocus();
        processa();
    }
};

class ChamadaJanelaTeste : public ::testing::Test {
protected:
    void SetUp() override { garante_aplicacao(); }
    // Runs after the test's local objects are gone, so it also catches a call that a destroyed
    // window failed to give up.
    void TearDown() override { EXPECT_FALSE(ChamadaJanela::alguma_em_andamento()); }
};

TEST_F(ChamadaJanelaTeste, TravaAsEntradasMenosAsLiberadasEDevolveOFoco) {
    Tela t;
    t.mostra();
    ASSERT_TRUE(t.edit->hasFocus());

    t.chamada->inicia();
    EXPECT_TRUE(t.chamada->em_andamento());
    EXPECT_FALSE(t.edit->isEnabled());
    EXPECT_FALSE(t.confirma->isEnabled());
    EXPECT_TRUE(t.espera->isEnabled());
    EXPECT_TRUE(t.cancela->isEnabled());
    // The window's event filter takes both keys: F1 must not trigger the action, and the letter
    // must not reach the edit, which is found empty after the call.
    QTest::keyClick(t.janela, Qt::Key_F1);
    QTest::keyClick(t.janela, Qt::Key_A);
    EXPECT_EQ(t.acoes, 0) << "a second action key during the call does nothing";
    QTest::keyClick(t.janela, Qt::Key_Escape);
    EXPECT_EQ(t.escs, 1);
    // The button ignores Esc, so Qt passes the key up through the panel to the window, where the
    // filter counts it.
    QTest::keyClick(t.cancela, Qt::Key_Escape);
    EXPECT_EQ(t.escs, 2) << "Esc from the freed button reaches the window";

    t.chamada->termina();
    EXPECT_TRUE(t.edit->isEnabled());
    EXPECT_TRUE(t.confirma->isEnabled());
    EXPECT_TRUE(t.edit->hasFocus());
    EXPECT_TRUE(t.edit->text().isEmpty());
    QTest::keyClick(t.edit, Qt::Key_F1);
    EXPECT_EQ(t.acoes, 1);
    QTest::keyClick(t.edit, Qt::Key_Escape);
    EXPECT_EQ(t.escs, 2) << "Esc after the call is not the call's";
}

TEST_F(ChamadaJanelaTeste, UmWidgetJaDesabilitadoContinuaDesabilitado) {
    Tela t;
    // Disabled before the call, so the lock skips it and doesn't record it; otherwise `termina`
    // would enable a button the screen had turned off.
    t.confirma->setEnabled(false);
    t.mostra();
    t.chamada->inicia();
    t.chamada->termina();
    EXPECT_FALSE(t.confirma->isEnabled());
    EXPECT_TRUE(t.edit->isEnabled());
}

// An unrelated dialog keeps its Esc and the call is not touched.
TEST_F(ChamadaJanelaTeste, EscEmOutraJanelaNaoTocaAChamada) {
    Tela t;
    t.mostra();
    t.chamada->inicia();

    QDialog dialogo;
    auto* campo = new QLineEdit(&dialogo);
    dialogo.show();
    QApplication::setActiveWindow(&dialogo);
    campo->setFocus();
    processa();
    // The key climbs only as far as the dialog, a window of its own, which rejects itself; the
    // filter sits on Tela's window and never sees it.
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible()) << "the dialog lost its Esc";
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(t.escs, 0);
    EXPECT_TRUE(t.chamada->em_andamento());
    t.chamada->termina();
}

TEST_F(ChamadaJanelaTeste, UmaChamadaPorVezEmTodoOPrograma) {
    Tela a, b;
    a.mostra();
    b.mostra();
    a.chamada->inicia();
    // The two refusals have different grounds: `a` is already active, while `b` finds the
    // program-wide holder taken. Both are tested before any widget is disabled.
    EXPECT_THROW(a.chamada->inicia(), ChamadaEmAndamento);
    EXPECT_THROW(b.chamada->inicia(), ChamadaEmAndamento);
    EXPECT_TRUE(b.edit->isEnabled()) << "a refused call locks nothing";
    EXPECT_TRUE(ChamadaJanela::alguma_em_andamento());
    a.chamada->termina();
    EXPECT_NO_THROW(b.chamada->inicia());
    b.chamada->termina();
}

struct CasoFechamento {
    ChamadaJanela::AoFechar modo;
    bool mdi;
    bool visivel_durante;   // the window stays in sight while the call ends
};

class FechamentoDuranteChamada : public ChamadaJanelaTeste, public ::testing::WithParamInterface<CasoFechamento> {};

// A close request during a real wait on the bureau worker: the window (and its MDI frame) lives
// until the call returns, is asked to stop or to wait once, then closes.
TEST_P(FechamentoDuranteChamada, AJanelaViveAteOFimDaChamadaEFechaDepois) {
    const auto caso = GetParam();
    Tela t(caso.modo);
    QMainWindow principal;
    QPointer<QMdiSubWindow> moldura;
    if (caso.mdi) {
        auto* area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        moldura = area->addSubWindow(t.janela);
        moldura->setAttribute(Qt::WA_DeleteOnClose);
        principal.show();
        moldura->show();
        QApplication::setActiveWindow(&principal);
        t.edit->setFocus();
        processa();
    } else {
        t.mostra();
    }
    // Closing starts from what the operator sees. An MDI frame asks its inner widget to close
    // first, so the request still reaches the filter on the window.
    QWidget* de_fora = caso.mdi ? static_cast<QWidget*>(moldura.data()) : t.janela.data();

    // Atomic because the interface thread sets it and the worker polls it.
    std::atomic<bool> responde{false};
    // The first two start at the opposite of the expected value, so the test fails if the timer
    // never runs.
    bool fechou_durante = true, viva_durante = false, visivel_durante = false;
    // Only queued here; it fires inside the event loop of `executa`, when the window is already
    // locked.
    QTimer::singleShot(0, [&] {
        fechou_durante = de_fora->close();
        de_fora->close();   // a second request asks nothing more
        viva_durante = !t.janela.isNull();
        visivel_durante = de_fora->isVisible();
        // Set last, so that everything above is observed while the call is still running.
        responde = true;
    });
    {
        // Its destructor calls `termina` at the end of the block, which only schedules the close
        // with a zero timer. The window is therefore still alive at the ASSERT below and goes away
        // in `processa`.
        ChamadaJanela::Vez vez(*t.chamada);
        ExecutorChamada::executa([&] {
            while (!responde) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::string("000");
        });
        EXPECT_TRUE(t.chamada->fechamento_pedido());
    }
    EXPECT_FALSE(fechou_durante);
    EXPECT_TRUE(viva_durante);
    EXPECT_EQ(visivel_durante, caso.visivel_durante);
    // Two close requests but one notice: the second finds the request already recorded.
    EXPECT_EQ(t.pedidos, 1);
    ASSERT_FALSE(t.janela.isNull()) << "destroyed under the call";
    processa();
    EXPECT_TRUE(t.janela.isNull()) << "the window closes once the call is over";
    if (caso.mdi) {
        EXPECT_TRUE(moldura.isNull());
    }
}

// Both closing modes, each with a free window and an MDI one. Interrompe hides the window at once;
// AguardaResposta keeps it in sight.
INSTANTIATE_TEST_SUITE_P(Casos, FechamentoDuranteChamada,
                         ::testing::Values(CasoFechamento{ChamadaJanela::AoFechar::Interrompe, false, false},
                                           CasoFechamento{ChamadaJanela::AoFechar::Interrompe, true, false},
                                           CasoFechamento{ChamadaJanela::AoFechar::AguardaResposta, false, true},
                                           CasoFechamento{ChamadaJanela::AoFechar::AguardaResposta, true, true}));

// A window deleted by its owner during the call leaves no call held behind it.
TEST_F(ChamadaJanelaTeste, AVezSobreviveAJanela) {
    // On the heap so that it can be destroyed while `vez` is alive. Deleting the window destroys
    // its ChamadaJanela, which gives up the program-wide hold; the QPointer in `vez` turns null
    // and its destructor skips `termina`.
    auto* t = new Tela;
    t->mostra();
    {
        ChamadaJanela::Vez vez(*t->chamada);
        delete t;
    }
    EXPECT_FALSE(ChamadaJanela::alguma_em_andamento());
}

}  // namespace
