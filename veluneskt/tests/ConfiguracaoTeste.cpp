/*
 * Checks how settings are resolved: defaults when there is no file, then the [BUREAU] section of
 * Implantacao.ini, then VELUNE_ environment variables on top. Each test works in its own temporary
 * folder and changes the environment through scoped objects, so their order of declaration decides
 * which value is in force at each check. The last test covers how the installation folder is found
 * with and without QUIRAL_HOME.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "veluneskt/Configuracao.h"

using namespace std::chrono_literals;
using quiral::bureau::teste::PastaTemporaria;
using quiral::bureau::teste::VariavelAmbiente;
using velune::Configuracao;

namespace {

// Binary mode keeps the \r\n endings as given. The temporary stream closes at the end of the
// statement, so the file is complete before it is read.
void escreve(const std::string& caminho, const std::string& texto) { std::ofstream(caminho, std::ios::binary) << texto; }

}  // namespace

TEST(Configuracao, SemArquivoValemOsPadroes) {
    PastaTemporaria pasta;
    auto c = Configuracao::carrega_de(pasta.arquivo("nao-existe.ini"));
    EXPECT_EQ(c.arquivo_ca(), "");
    EXPECT_EQ(c.timeout_conexao(), 10s);
    EXPECT_EQ(c.timeout_resposta(), 60s);
    EXPECT_TRUE(c.manter_conexao());
    // Port numbers start at 1 and device names at 0: port 4 is ttyS3.
    EXPECT_EQ(c.dispositivo_serial(1), "/dev/ttyS0");
    EXPECT_EQ(c.dispositivo_serial(4), "/dev/ttyS3");
    EXPECT_EQ(c.pasta_ppp(), "/etc/ppp/peers");
    EXPECT_EQ(c.comando_pon(), "pon");
    EXPECT_EQ(c.comando_poff(), "poff");
    EXPECT_EQ(c.timeout_discada(), 60s);
}

TEST(Configuracao, LeASecaoBureauEAmbienteTemPrecedencia) {
    PastaTemporaria pasta;
    // The CA under [Banco] must not be picked up. Keys vary in case, one has spaces around it, and
    // 2,5 uses a decimal comma, giving 2500 ms.
    escreve(pasta.arquivo("Implantacao.ini"),
            "[Banco]\r\nCA=/errado.pem\r\n[BUREAU]\r\n ca = /etc/quiral/ca.pem \r\nTIMEOUT_conexao=2,5\r\n"
            "Timeout_Resposta=7\r\nSerial_COM3=/dev/ttyUSB0\r\nManter_Conexao=0\r\nComando_Pon=/opt/pon\r\n");
    VariavelAmbiente home("QUIRAL_HOME", pasta.caminho().string());
    VariavelAmbiente limpa("VELUNE_TIMEOUT_RESPOSTA", std::nullopt);
    auto c = Configuracao::carrega();
    EXPECT_EQ(c.arquivo_ca(), "/etc/quiral/ca.pem");
    EXPECT_EQ(c.timeout_conexao(), 2500ms);
    EXPECT_EQ(c.timeout_resposta(), 7s);
    EXPECT_EQ(c.dispositivo_serial(3), "/dev/ttyUSB0");
    EXPECT_FALSE(c.manter_conexao());
    EXPECT_EQ(c.comando_pon(), "/opt/pon");
    EXPECT_EQ(c.valor("serial_com3"), "/dev/ttyUSB0");

    // Set after c was loaded, yet c must return them: the getters consult the environment on each
    // call.
    VariavelAmbiente resposta("VELUNE_TIMEOUT_RESPOSTA", "0.25");
    VariavelAmbiente ca("VELUNE_CA", "/tmp/outra.pem");
    EXPECT_EQ(c.timeout_resposta(), 250ms);
    EXPECT_EQ(c.arquivo_ca(), "/tmp/outra.pem");
}

TEST(Configuracao, DuracaoIlegivelFicaNoPadrao) {
    PastaTemporaria pasta;
    auto c = Configuracao::carrega_de(pasta.arquivo("x.ini"));
    for (const char* v : {"abc", "-1", "0", "1e9", "5s", "nan", "inf"}) {
        VariavelAmbiente e("VELUNE_TIMEOUT_CONEXAO", v);
        EXPECT_EQ(c.timeout_conexao(), 10s) << v;
    }
}

TEST(Configuracao, PastaDeInstalacao) {
    {
        VariavelAmbiente home("QUIRAL_HOME", "/opt/quiral/");
        EXPECT_EQ(velune::pasta_instalacao(), "/opt/quiral");
    }
    VariavelAmbiente sem("QUIRAL_HOME", std::nullopt);
    // Linked statically here, so the code's own file is this test program in <build>/tests.
    std::string pasta = velune::pasta_instalacao();
    // Compares only the last path component, since the build folder varies.
    EXPECT_EQ(pasta.substr(pasta.rfind('/')), "/tests");
}
