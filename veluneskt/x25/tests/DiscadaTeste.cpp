// Dial-up calls with recording scripts in place of pon and poff, and a folder standing in for
// the kernel's list of network interfaces.
#include "veluneskt/Cp1252.h"
#include "veluneskt/x25/Discada.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
namespace discada = velune::discada;

namespace {

// Each test gets its own folder holding the peer files, the interface list and the fake commands,
// and environment variables point the dial-up code at them. Those variables belong to the whole
// process, so a test that changes one relies on the next SetUp to restore it.
class DiscadaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path raiz = pasta.caminho();
        fs::create_directories(raiz / "peers");
        fs::create_directories(raiz / "net");
        // The names are out of order and mixed: three plain ones that the listing must return,
        // plus a hidden file and a "~" backup that it must skip.
        for (const char* par : {"provedor-b", "provedor-a", "conexão", ".oculto", "velho~"})
            std::ofstream(raiz / "peers" / par) << "noauth\n";
        // A directory among the peers, which the listing must leave out as well.
        fs::create_directories(raiz / "peers" / "pasta");
        registro = raiz / "registro.txt";

        // pon brings ppp0 up the way the kernel shows it: a folder with IFF_UP in its flags.
        script("pon", "echo \"pon $*\" >> '" + registro.string() + "'\n"
                      "mkdir -p '" + (raiz / "net" / "ppp0").string() + "'\n"
                      "echo 0x1091 > '" + (raiz / "net" / "ppp0" / "flags").string() + "'\n");
        // Exits with 0 but creates no interface, so a caller waiting for the link runs into its
        // timeout or a cancel.
        script("pon-mudo", "echo \"pon $*\" >> '" + registro.string() + "'\n");
        script("pon-falha", "echo \"pon $*\" >> '" + registro.string() + "'\nexit 3\n");
        script("poff", "echo \"poff $*\" >> '" + registro.string() + "'\n"
                       "rm -rf '" + (raiz / "net" / "ppp0").string() + "'\n");

        setenv("QUIRAL_HOME", raiz.c_str(), 1);
        setenv("VELUNE_PASTA_PPP", (raiz / "peers").c_str(), 1);
        setenv("VELUNE_PASTA_INTERFACES", (raiz / "net").c_str(), 1);
        setenv("VELUNE_COMANDO_PON", (raiz / "pon").c_str(), 1);
        setenv("VELUNE_COMANDO_POFF", (raiz / "poff").c_str(), 1);
        setenv("VELUNE_TIMEOUT_DISCADA", "5", 1);
    }

    // The temporary stream closes at the end of its statement, so the script is complete on disk
    // before chmod makes it executable.
    void script(const std::string& nome, const std::string& corpo) {
        fs::path p = pasta.caminho() / nome;
        std::ofstream(p) << "#!/bin/sh\n" << corpo;
        chmod(p.c_str(), 0755);
    }

    // Before any command has run the file does not exist and this gives an empty string, which the
    // tests use as "nothing was called".
    std::string registrado() const {
        std::ifstream f(registro);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    PastaTemporaria pasta;
    fs::path registro;
};

TEST_F(DiscadaTeste, ConexoesListaOsParesEmOrdemEmWindows1252) {
    EXPECT_EQ(discada::conexoes(), velune::para_cp1252("conexão\nprovedor-a\nprovedor-b\n"));
}

TEST_F(DiscadaTeste, ConectarChamaPonEsperaOEnlaceEDesconectarChamaPoff) {
    discada::conectar(velune::para_cp1252("conexão"));
    EXPECT_TRUE(fs::exists(pasta.caminho() / "net" / "ppp0"));
    discada::desconectar();
    // The log holds the UTF-8 name although conectar was given Windows-1252, so the name is
    // converted before it reaches the command line.
    EXPECT_EQ(registrado(), "pon conexão\npoff conexão\n");
}

TEST_F(DiscadaTeste, FalhasDeConexaoSaoErrosEDesfazemATentativa) {
    struct Caso {
        const char* nome;
        const char* pon;
        const char* par;
        const char* registro;  // what the commands recorded
        const char* trecho;
    };
    // An empty registro means the name is turned down before pon runs. When pon itself exits with
    // 3 there is no poff, but when the link stays down after a successful pon, poff must follow.
    const Caso casos[] = {
        {"par desconhecido", "pon", "provedor-z", "", "não encontrada"},
        {"caminho no nome", "pon", "../peers/provedor-a", "", "não encontrada"},
        {"oculto", "pon", ".oculto", "", "não encontrada"},
        {"pon falha", "pon-falha", "provedor-a", "pon provedor-a\n", "terminou com código 3"},
        {"enlace não sobe", "pon-mudo", "provedor-a", "pon provedor-a\npoff provedor-a\n", "Tempo esgotado"},
    };
    setenv("VELUNE_TIMEOUT_DISCADA", "0.3", 1);
    for (const Caso& caso : casos) {
        fs::remove(registro);
        setenv("VELUNE_COMANDO_PON", (pasta.caminho() / caso.pon).c_str(), 1);
        try {
            discada::conectar(caso.par);
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const discada::ErroDiscada& e) {
            EXPECT_NE(std::string(e.what()).find(velune::para_cp1252(caso.trecho)), std::string::npos)
                << caso.nome << ": " << e.what();
        }
        EXPECT_EQ(registrado(), caso.registro) << caso.nome;
    }
}

}  // namespace

namespace {

TEST_F(DiscadaTeste, CancelarInterrompeAEsperaPeloEnlace) {
    setenv("VELUNE_COMANDO_PON", (pasta.caminho() / "pon-mudo").c_str(), 1);  // the link never comes up
    setenv("VELUNE_TIMEOUT_DISCADA", "30", 1);
    std::string erro;
    std::thread chamada([&] {
        try {
            discada::conectar("provedor-a");
        } catch (const discada::ErroDiscada& e) {
            erro = e.what();
        }
    });
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Cancelling counts only once the attempt has started, so wait until pon has left its line in
    // the log; the 10 s limit keeps a broken run from looping forever.
    while (registrado().empty() && std::chrono::steady_clock::now() < prazo)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    discada::cancelar();
    chamada.join();
    EXPECT_EQ(erro, velune::para_cp1252("Conexão discada \"provedor-a\" cancelada pelo operador."));
    EXPECT_EQ(registrado(), "pon provedor-a\npoff provedor-a\n");  // the attempt is taken down
}

// An idle cancel must leave nothing pending: after two of them, the next conectar still brings
// ppp0 up.
TEST_F(DiscadaTeste, CancelarSemConexaoEmAndamentoNaoAfetaAProxima) {
    discada::cancelar();
    discada::cancelar();
    discada::conectar("provedor-a");
    EXPECT_TRUE(fs::exists(pasta.caminho() / "net" / "ppp0"));
    discada::desconectar();
    EXPECT_EQ(registrado(), "pon provedor-a\npoff provedor-a\n");
}

}  // namespace
