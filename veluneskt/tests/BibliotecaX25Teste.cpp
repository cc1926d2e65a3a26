// The X.25 exports of libVeluneSkt.so against the simulator process started with --modem:
// the library's argument shapes reach the bureau as the TCP path's do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "veluneskt/Cp1252.h"
#include "bureau/LigacaoVelune.h"
#include "veluneskt/Protocolo.h"

using quiral::bureau::LigacaoVelune;
using namespace quiral::bureau::teste;
namespace proto = velune::protocolo;

namespace {

// Checks the X.25 and dial-up exports end to end, using the simulator's modem line for the first
// and shell scripts in place of pon and poff for the second. The fixture starts the simulator,
// points the serial port setting at its line and then binds the library; a test connects before it
// consults, and the teardown hangs up. The dial-up tests build a temporary folder tree and pass
// its paths through environment variables. Both groups also cancel a call running on another
// thread and check what it returns.
class BibliotecaX25 : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VELUNE_COM_X25
        GTEST_SKIP() << "library built without the X.25 part";
#endif
        // The NUI, its password and the DTE address must match the values in conexao. The 100 ms
        // guard time equals the 0.1 s given in VELUNE_X25_GUARDA.
        sim = std::make_unique<ProcessoSimulador>(std::vector<std::string>{
            "--modem", "--nui", "5551234", "--senha-nui", "chave", "--dte", "72300001", "--discagem-ms", "50",
            "--guarda-ms", "100"});
        // The line comes from the running simulator, so this has to follow its start.
        serial = std::make_unique<VariavelAmbiente>("VELUNE_SERIAL_COM1", sim->proxima_linha());
        velune = std::make_unique<LigacaoVelune>(biblioteca_velune());
    }
    void TearDown() override {
        // TearDown runs even when SetUp has skipped the test, and velune is then still null.
        if (velune) LigacaoVelune::chama<0>(velune->CancelarDiscagemX25, {});  // hang up
    }

    // Only the telephone varies: 30603000 connects and 30609999 keeps ringing.
    static std::vector<std::string> conexao(const std::string& telefone) {
        return {"1", "AT&F", "7", "0," + telefone, "5551234", "chave", "11000", "segredo", "1", "2", "0", "72300001"};
    }

    // Members are built in this order and destroyed in reverse, so home can take its path from
    // pasta, and the binding is released before the simulator and the folder.
    PastaTemporaria pasta;
    VariavelAmbiente home{"QUIRAL_HOME", pasta.caminho().string()};
    VariavelAmbiente guarda{"VELUNE_X25_GUARDA", "0.1"};
    VariavelAmbiente ociosidade{"VELUNE_X25_OCIOSIDADE", "0"};
    std::unique_ptr<ProcessoSimulador> sim;
    std::unique_ptr<VariavelAmbiente> serial;
    std::unique_ptr<LigacaoVelune> velune;
};

}  // namespace

TEST_F(BibliotecaX25, ConsultaPelaRedeDePacotesTrazAMesmaPaginaQuePorTcp) {
    std::string conectado = LigacaoVelune::chama<12>(velune->ConectarX25, conexao("30603000"));
    ASSERT_EQ(conectado.substr(0, 2), "00") << conectado;

    std::vector<std::string> slots(30);
    slots[0] = "A";
    slots[1] = "HTML";
    slots[3] = sim->host();
    slots[4] = sim->porta();
    slots[5] = "2";
    slots[6] = "CH + CONFIRMEI";
    slots[8] = "12345678909";
    slots[11] = "001";
    slots[14] = "0001234";
    slots[17] = "15050";
    slots[18] = "S";
    slots[27] = "0";
    slots[28] = "12000";
    slots[29] = "segredo";
    // Dropping host and port and adding one empty argument gives 30 - 2 + 1 = 29.
    std::vector<std::string> x25 = proto::x25_de_slots(slots);
    // With slots 4 and 5 gone, slot 28 becomes the 26th argument, index 25. The TCP call below
    // still sends "0", and the pages must match all the same.
    x25[25] = "08";  // slot 28 travels as "08" over X.25
    std::string pela_rede = LigacaoVelune::chama<29>(velune->ConsultaX25, x25);
    EXPECT_EQ(proto::status_consulta(pela_rede), "00") << pela_rede.substr(0, 200);
    EXPECT_GT(pela_rede.size(), 2000u);
    EXPECT_EQ(pela_rede, LigacaoVelune::chama<30>(velune->ConsultaSocket, slots));
}

TEST_F(BibliotecaX25, CancelarDeOutraThreadInterrompeADiscagem) {
    // std::launch::async forces a real thread. A deferred call would never report ready, and the
    // loop below would not end.
    auto chamada = std::async(std::launch::async,
                              [&] { return LigacaoVelune::chama<12>(velune->ConectarX25, conexao("30609999")); });
    // The simulator rings for a minute on this number; cancel until the dial gives up.
    while (chamada.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        LigacaoVelune::chama<0>(velune->CancelarDiscagemX25, {});
    std::string texto = chamada.get();
    EXPECT_NE(texto.substr(0, 2), "00") << texto;
    EXPECT_EQ(LigacaoVelune::chama<12>(velune->ConectarX25, conexao("30603000")).substr(0, 2), "00");
}

TEST(BibliotecaDiscada, ExportacoesChamamOsComandosConfigurados) {
#ifndef VELUNE_COM_X25
    GTEST_SKIP() << "library built without the dial-up part";
#endif
    PastaTemporaria pasta;
    auto raiz = pasta.caminho();
    std::filesystem::create_directories(raiz / "peers");
    std::ofstream(raiz / "peers" / "provedor") << "user x\n";
    // The temporary stream is closed at the end of its statement, before the file is made
    // executable and run.
    auto script = [&](const std::string& nome, const std::string& corpo) {
        std::ofstream(raiz / nome) << "#!/bin/sh\n" << corpo;
        std::filesystem::permissions(raiz / nome, std::filesystem::perms::owner_all);
    };
    std::string registro = (raiz / "registro").string(), interface = (raiz / "net" / "ppp0").string();
    // This pon logs its arguments and creates ppp0 with a flags file to imitate a link coming up.
    script("pon", "echo \"pon $*\" >> '" + registro + "'\nmkdir -p '" + interface + "'\necho 0x1091 > '" + interface + "/flags'\n");
    script("poff", "echo \"poff $*\" >> '" + registro + "'\nrm -rf '" + interface + "'\n");
    VariavelAmbiente home("QUIRAL_HOME", raiz.string()), peers("VELUNE_PASTA_PPP", (raiz / "peers").string()),
        net("VELUNE_PASTA_INTERFACES", (raiz / "net").string()), pon("VELUNE_COMANDO_PON", (raiz / "pon").string()),
        poff("VELUNE_COMANDO_POFF", (raiz / "poff").string()), tempo("VELUNE_TIMEOUT_DISCADA", "5");

    LigacaoVelune velune(biblioteca_velune());
    EXPECT_EQ(LigacaoVelune::chama<0>(velune.DialUPGetConexoes, {}), "provedor\n");
    EXPECT_EQ(LigacaoVelune::chama<1>(velune.DialUPConectar, {"provedor"}), "00");
    LigacaoVelune::chama<0>(velune.DialUPDesconectar, {});
    std::ifstream f(registro);
    std::string linhas((std::istreambuf_iterator<char>(f)), {});
    // DialUPDesconectar takes no argument, so the name after poff shows that the library
    // remembered what it had dialled.
    EXPECT_EQ(linhas, "pon provedor\npoff provedor\n");
    // The peers folder has no file named "outro", so the answer is a 99 followed by a text.
    std::string desconhecido = LigacaoVelune::chama<1>(velune.DialUPConectar, {"outro"});
    EXPECT_EQ(proto::status_consulta(desconhecido), "99");
    EXPECT_GT(desconhecido.size(), 2u);
}

TEST(BibliotecaDiscada, CancelarInterrompeAEsperaPeloEnlace) {
#ifndef VELUNE_COM_X25
    GTEST_SKIP() << "library built without the dial-up part";
#endif
    PastaTemporaria pasta;
    auto raiz = pasta.caminho();
    std::filesystem::create_directories(raiz / "peers");
    std::filesystem::create_directories(raiz / "net");
    std::ofstream(raiz / "peers" / "provedor") << "user x\n";
    const std::string registro = (raiz / "registro").string();
    auto script = [&](const std::string& nome, const std::string& corpo) {
        std::ofstream(raiz / nome) << "#!/bin/sh\n" << corpo;
        std::filesystem::permissions(raiz / nome, std::filesystem::perms::owner_all);
    };
    // A log that does not exist yet reads as an empty string, which the wait below takes to mean
    // that pon has not run.
    auto registrado = [&] {
        std::ifstream f(registro);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    script("pon", "echo \"pon $*\" >> '" + registro + "'\n");  // the link never comes up
    script("poff", "echo \"poff $*\" >> '" + registro + "'\n");
    // The 30-second limit exceeds the 20 seconds allowed after the cancel, so the time limit alone
    // should not end the wait early enough.
    VariavelAmbiente home("QUIRAL_HOME", raiz.string()), peers("VELUNE_PASTA_PPP", (raiz / "peers").string()),
        net("VELUNE_PASTA_INTERFACES", (raiz / "net").string()), pon("VELUNE_COMANDO_PON", (raiz / "pon").string()),
        poff("VELUNE_COMANDO_POFF", (raiz / "poff").string()), tempo("VELUNE_TIMEOUT_DISCADA", "30");

    LigacaoVelune velune(biblioteca_velune());
    auto chamada = std::async(std::launch::async, [&] { return LigacaoVelune::chama<1>(velune.DialUPConectar, {"provedor"}); });
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for pon to be logged, up to 10 seconds, so that the cancel finds a dial under way.
    while (registrado().empty() && std::chrono::steady_clock::now() < prazo)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    LigacaoVelune::chama<0>(velune.CancelarDiscagemX25, {});
    ASSERT_EQ(chamada.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the cancel did not stop the wait";
    EXPECT_EQ(chamada.get(), velune::para_cp1252("99Conexão discada \"provedor\" cancelada pelo operador."));
    // The cancel also undoes the dial, running poff with the same name.
    EXPECT_EQ(registrado(), "pon provedor\npoff provedor\n");
}
