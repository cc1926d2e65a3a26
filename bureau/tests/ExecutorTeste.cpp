#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "bureau/ExecutorChamada.h"
#include "bureau/LigacaoVelune.h"

using namespace quiral::bureau;

namespace {

QCoreApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "bureau_testes";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Waits on the worker until `condicao` holds; gives up after a generous deadline so a broken
// runner fails the test instead of hanging it.
bool aguarda(const std::function<bool()>& condicao) {
    auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > prazo) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(ExecutorChamada, TimerDaJanelaContinuaDuranteAChamada) {
    aplicacao();
    std::atomic<int> tiques{0};
    QTimer relogio;
    relogio.setInterval(1);
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
    relogio.start();
    // The call only ends once the window's timer has ticked: it cannot end if the loop is blocked.
    std::string r = ExecutorChamada::executa([&] { return aguarda([&] { return tiques >= 5; }) ? "00ok" : "tempo"; });
    EXPECT_EQ(r, "00ok");
    EXPECT_FALSE(ExecutorChamada::em_andamento());
}

TEST(ExecutorChamada, RecusaSegundaChamadaEnquantoUmaRoda) {
    aplicacao();
    std::atomic<bool> recusada{false}, tentou{false};
    QTimer::singleShot(0, [&] {
        try {
            ExecutorChamada::executa([] { return std::string("segunda"); });
        } catch (const ChamadaEmAndamento&) {
            recusada = true;
        }
        tentou = true;
    });
    std::string r = ExecutorChamada::executa([&] { return aguarda([&] { return tentou.load(); }) ? "primeira" : "tempo"; });
    EXPECT_EQ(r, "primeira");
    EXPECT_TRUE(recusada);
    // Free again afterwards.
    EXPECT_EQ(ExecutorChamada::executa([] { return std::string("terceira"); }), "terceira");
}

TEST(ExecutorChamada, ErroDaChamadaChegaAoChamador) {
    aplicacao();
    EXPECT_THROW(ExecutorChamada::executa([]() -> std::string { throw std::runtime_error("falhou"); }), std::runtime_error);
    EXPECT_FALSE(ExecutorChamada::em_andamento());
}

TEST(ExecutorChamada, ChamadasSeguidasUsamAMesmaThread) {
    aplicacao();
    // The library keeps its connection per thread: one worker thread keeps it across calls.
    std::thread::id primeira, segunda;
    ExecutorChamada::executa([&] { primeira = std::this_thread::get_id(); return std::string(); });
    ExecutorChamada::executa([&] { segunda = std::this_thread::get_id(); return std::string(); });
    EXPECT_EQ(primeira, segunda);
    EXPECT_NE(primeira, std::this_thread::get_id());
}

TEST(ExecutorChamada, CancelamentoChegaDaJanelaDuranteAChamada) {
    aplicacao();
    // With the recording library: ConsultaX25 runs on the worker while the window's timer
    // calls CancelarDiscagemX25, as Esc does on a consultation screen.
    teste::GravadorVelune gravador;
    LigacaoVelune ligacao(teste::biblioteca_gravador());
    std::atomic<bool> cancelou{false};
    QTimer::singleShot(0, [&] {
        LigacaoVelune::chama<0>(ligacao.CancelarDiscagemX25, {});
        cancelou = true;
    });
    std::string r = ExecutorChamada::executa([&] {
        aguarda([&] { return cancelou.load(); });
        return LigacaoVelune::chama<29>(ligacao.ConsultaX25, std::vector<std::string>(29));
    });
    EXPECT_EQ(r.substr(0, 2), "00");
    auto chamadas = gravador.chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].nome, "CancelarDiscagemX25");
    EXPECT_EQ(chamadas[1].nome, "ConsultaX25");
}

// Quitting the application ends every local event loop at once, and each later exec() returns
// at once: the runner must not spin there, it asks the call to stop and leaves.
TEST(ExecutorChamada, SaidaDoProgramaDuranteAChamadaCancelaESai) {
    aplicacao();
    std::atomic<bool> cancelada{false};
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_THROW(ExecutorChamada::executa(
                     [&] { return aguarda([&] { return cancelada.load(); }) ? std::string("99cancelada") : "tempo"; },
                     [&] { cancelada = true; }),
                 ChamadaAbandonada);
    EXPECT_TRUE(cancelada);
    EXPECT_FALSE(ExecutorChamada::em_andamento());
}

TEST(ExecutorChamada, ChamadaQueNaoAtendeAoCancelamentoEAbandonadaNoPrazo) {
    aplicacao();
    std::atomic<bool> solta{false};
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_THROW(ExecutorChamada::executa([&] { return aguarda([&] { return solta.load(); }) ? "tarde" : "tempo"; },
                                          {}, std::chrono::milliseconds(100)),
                 ChamadaAbandonada);
    // The worker still holds the call; the runner is free again once it returns.
    EXPECT_TRUE(ExecutorChamada::em_andamento());
    solta = true;
    EXPECT_TRUE(aguarda([] { return !ExecutorChamada::em_andamento(); }));
}
