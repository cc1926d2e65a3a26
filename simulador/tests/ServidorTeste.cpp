// The simulator program itself, as tests and demos start it.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/wait.h>

#include <thread>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "veluneskt/Protocolo.h"

using namespace quiral::bureau::teste;
namespace proto = velune::protocolo;

namespace {

// Builds a consultation body from 30 fields, all empty except the four set here. Only `doc`
// varies, so the document number alone selects how the simulator behaves in a test.
std::string consulta(const std::string& doc) {
    std::vector<std::string> s(30);
    s[5] = "1";
    s[8] = doc;
    s[28] = "12000";
    s[29] = "segredo";
    return proto::codifica_consulta(s);
}

httplib::Client cliente(const ProcessoSimulador& sim) {
    httplib::Client c(sim.host(), std::stoi(sim.porta()));
    // The 30 s limit is longer than the 20 s that termina() waits by default, so a clean stop
    // within that time cannot come from this client giving up first.
    c.set_read_timeout(30, 0);
    return c;
}

}  // namespace

TEST(Servidor, StatusHttp) {
    ProcessoSimulador sim;
    auto c = cliente(sim);
    const std::string cancel = "op=cancelamento-spc&a01=&a02=&a03=&a04=&a05=&a06=&a07=";
    struct Caso { std::string caminho, corpo; int status; };
    const Caso casos[] = {
        {"/velune/consulta", consulta("12345678900"), 200},
        {"/velune/cancelamento-spc", cancel, 200},
        {"/velune/consulta", cancel, 400},       // body of another operation
        {"/velune/consulta", "lixo", 400},
        {"/velune/inexistente", cancel, 404},
        {"/outro", cancel, 404},
    };
    for (const auto& caso : casos) {
        auto r = c.Post(caso.caminho, caso.corpo, "application/x-www-form-urlencoded");
        // Without an HTTP answer `r` is empty, and the lines below would dereference it; ASSERT
        // leaves the test here.
        ASSERT_TRUE(r) << caso.caminho;
        EXPECT_EQ(r->status, caso.status) << caso.caminho << " " << caso.corpo.substr(0, 30);
        // Refusals are checked twice: by HTTP status, and by a body that still decodes as a
        // consultation answer with status "99".
        if (caso.status != 200) {
            EXPECT_EQ(proto::status_consulta(r->body), "99");
        }
    }
    auto get = c.Get("/velune/consulta");
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
    auto ok = c.Post("/velune/consulta", consulta("12345678900"), "application/x-www-form-urlencoded");
    EXPECT_EQ(ok->get_header_value("Content-Type"), "text/html; charset=windows-1252");
}

TEST(Servidor, TerminaComSigtermMesmoComRespostaTravada) {
    ProcessoSimulador sim;
    std::thread travada([&] {
        auto c = cliente(sim);
        c.Post("/velune/consulta", consulta("22222222222"), "application/x-www-form-urlencoded");
    });
    // Make sure the hung request has arrived before stopping.
    for (int i = 0; i < 3000; ++i) {
        // Each poll uses a fresh client, because the other one is blocked in its thread. After
        // 3000 polls with 5 ms pauses the loop ends without a match and the test goes on.
        auto e = cliente(sim).Get("/velune/estado");
        if (e && e->body.find("requisicoes=1") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Must come before join(): the thread stays inside Post() until the simulator goes away or its
    // own 30 s run out.
    int status = sim.termina();
    travada.join();
    // -1 is not a waitpid status, so it has to be ruled out before the WIFEXITED and WEXITSTATUS
    // macros read the value.
    ASSERT_NE(status, -1) << "needed SIGKILL";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Servidor, FalhasPelaLinhaDeComando) {
    {
        ProcessoSimulador sim({"--falha", "curta"});
        auto r = cliente(sim).Post("/velune/consulta", consulta("12345678900"), "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        // The status still reads "00" in a shortened answer, so the size has to be checked too.
        EXPECT_EQ(proto::status_consulta(r->body), "00");
        EXPECT_LT(r->body.size(), 2000u);
    }
    {
        // Latency: a client that waits less than the bureau's delay gets nothing.
        ProcessoSimulador sim({"--atraso", "3000"});
        auto c = cliente(sim);
        // 0 s plus 200000 µs is 200 ms, well below the 3000 ms delay given above.
        c.set_read_timeout(0, 200000);
        EXPECT_FALSE(c.Post("/velune/consulta", consulta("12345678900"), "application/x-www-form-urlencoded"));
    }
}

TEST(Servidor, LinhaDeComandoRuimTerminaComUso) {
    // The exception comes from the constructor: the program ends without printing an address, so
    // the first read of its output finds the end of the pipe.
    EXPECT_THROW(ProcessoSimulador({"--falha", "explode"}), std::runtime_error);
}
