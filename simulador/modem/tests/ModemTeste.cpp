// The modem/PAD simulator driven by hand over its pseudo-terminal.
#include "simulador/modem/tests/apoio/RequisicaoConsulta.h"
#include "simulador/modem/Modem.h"
#include "veluneskt/Protocolo.h"
#include "simulador/modem/tests/apoio/TerminalTeste.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using simulador::EstadoModem;
using simulador::Modem;

namespace {

// Gives each test a bureau and a running modem of its own. The modem is declared last so that it
// is destroyed first, while the bureau it refers to still exists.
class ModemTeste : public ::testing::Test {
protected:
    ModemTeste() {
        opcoes.nui = "5551234";
        opcoes.senha_nui = "chave";
        opcoes.dte = "72300001";
        // Shorter than the defaults of 300 ms and 1 s, to keep the tests quick.
        opcoes.tempo_discagem = 50ms;
        opcoes.guarda = 100ms;
        modem = std::make_unique<Modem>(bureau, opcoes);
    }

    // Up to the PAD's "*" prompt.
    void ate_o_pad(TerminalTeste& t, const std::string& discagem = "ATDT0,30603000\r") {
        // Each wait consumes the text it finds, so the steps must follow the order of the
        // dialogue.
        t.envia("ATZ\r");
        ASSERT_TRUE(t.espera("\r\nOK\r\n"));
        t.envia(discagem);
        ASSERT_TRUE(t.espera("CONNECT"));
        t.envia("\r");
        ASSERT_TRUE(t.espera("NUI: "));
        t.envia(opcoes.nui + "\r");
        ASSERT_TRUE(t.espera("SENHA: "));
        t.envia(opcoes.senha_nui + "\r");
        ASSERT_TRUE(t.espera("NUI OK\r\n*"));
    }

    simulador::Bureau bureau;
    simulador::OpcoesModem opcoes;
    std::unique_ptr<Modem> modem;
};

TEST_F(ModemTeste, ChamadaLevaRequisicoesAoBureauEVoltaAoComandoComEscape) {
    TerminalTeste t(modem->caminho(), B19200);
    ASSERT_TRUE(t.aberto());
    t.envia("ATZ\r");
    ASSERT_TRUE(t.espera("ATZ\r\r\nOK\r\n")) << "echo on after reset";
    // E0 turns the echo off, so from here on the terminal receives only replies.
    t.envia("ATE0 V1 X4 &C1 &D2 S0=0\r");
    ASSERT_TRUE(t.espera("\r\nOK\r\n"));
    t.envia("ATDP0,30603000\r");
    ASSERT_TRUE(t.espera("\r\nCONNECT 19200\r\n")) << "reports the line speed the terminal set";
    EXPECT_EQ(modem->situacao().ultima_discagem, "P0,30603000");
    t.envia("\r");
    ASSERT_TRUE(t.espera("NUI: "));
    t.envia("5551234\r");
    ASSERT_TRUE(t.espera("SENHA: "));
    t.envia("chave\r");
    ASSERT_TRUE(t.espera("\r\nNUI OK\r\n*"));
    t.envia("CALL 72300001\r");
    ASSERT_TRUE(t.espera("\r\nCOM\r\n"));

    // Two requests over one call, each answered with the bureau's own text, framed.
    for (const char* documento : {"11144477735", "52998224725"}) {
        std::string requisicao = requisicao_consulta(documento);
        t.envia(velune::protocolo::enquadra(requisicao));
        // The expected text comes from asking the bureau directly, which relies on equal requests
        // getting equal answers. This direct call does not pass through the PAD, so it adds
        // nothing to the modem's request count, which ends at 2.
        std::string esperado = velune::protocolo::enquadra(bureau.atende(requisicao));
        ASSERT_TRUE(t.espera(esperado)) << documento;
        // The payload begins after the frame's first colon, and its first two characters are the
        // status.
        EXPECT_EQ(esperado.substr(esperado.find(':') + 1, 2), "00");
    }

    // The silence must outlast the 100 ms guard time, or the signs that follow would be sent on as
    // data.
    std::this_thread::sleep_for(150ms);
    t.envia("+++");
    ASSERT_TRUE(t.espera("\r\nOK\r\n"));
    EXPECT_EQ(modem->situacao().estado, EstadoModem::ComandoEmLinha);
    t.envia("ATH0\r");
    ASSERT_TRUE(t.espera("\r\nOK\r\n"));
    auto s = modem->situacao();
    EXPECT_EQ(s.estado, EstadoModem::Comando);
    EXPECT_EQ(s.chamadas, 1);
    EXPECT_EQ(s.consultas, 2);
    // The escape alone is no hang-up, since the line passes from data to online command mode; only
    // ATH0 counts, which makes one.
    EXPECT_EQ(s.desligamentos, 1);
}

TEST_F(ModemTeste, PlusSemSilencioAntesSaoDados) {
    // The modem took its options by value, so changing the fixture's copy has no effect on a
    // running one; it has to be built again.
    modem.reset();
    opcoes.guarda = 10s;  // however slow this test runs, the signs come inside the guard time
    modem = std::make_unique<Modem>(bureau, opcoes);
    TerminalTeste t(modem->caminho());
    ate_o_pad(t);
    t.envia("+++\r");  // right after the prompt's answer: no guard time before it
    // The carriage return makes the PAD handle "+++" as a line, and so_digitos refuses it because
    // it holds no digits.
    ASSERT_TRUE(t.espera("CLR INV")) << "the PAD took the signs as a (bad) address";
    EXPECT_EQ(modem->situacao().estado, EstadoModem::Pad);
}

TEST_F(ModemTeste, NumerosDocumentadosDaoOsResultadosDoModem) {
    struct Caso { const char* numero; const char* resultado; };
    // One number carries the prefix "0," to check that it is recognised behind an outside-line
    // digit and a pause as well.
    for (auto [numero, resultado] : {Caso{"30609991", "BUSY"}, Caso{"30609992", "NO CARRIER"},
                                     Caso{"0,30609993", "NO DIALTONE"}, Caso{"30609994", "NO ANSWER"}}) {
        // Opened anew for each number, so that no received text is carried over from the case
        // before.
        TerminalTeste t(modem->caminho());
        t.envia("ATE0\r");
        ASSERT_TRUE(t.espera("\r\nOK\r\n"));
        t.envia(std::string("ATDT") + numero + "\r");
        EXPECT_TRUE(t.espera(std::string("\r\n") + resultado + "\r\n")) << numero << ": " << t.recebido();
        EXPECT_EQ(modem->situacao().estado, EstadoModem::Comando);
    }
    TerminalTeste t(modem->caminho());
    t.envia("ATJ\r");
    EXPECT_TRUE(t.espera("\r\nERROR\r\n")) << "unknown command";
}

TEST_F(ModemTeste, PadRecusaNuiEEnderecoComSinaisDeLimpeza) {
    {
        // This terminal lives in a block of its own so that the port is closed before the second
        // one opens it.
        TerminalTeste t(modem->caminho());
        t.envia("ATDT30603000\r");
        ASSERT_TRUE(t.espera("CONNECT"));
        t.envia("\r");
        ASSERT_TRUE(t.espera("NUI: "));
        t.envia("5551234\r");
        ASSERT_TRUE(t.espera("SENHA: "));
        t.envia("outra\r");
        EXPECT_TRUE(t.espera("\r\nCLR NA\r\n"));
        EXPECT_TRUE(t.espera("\r\nNO CARRIER\r\n")) << "a refused NUI loses the line";
        EXPECT_EQ(modem->situacao().estado, EstadoModem::Comando);
    }
    TerminalTeste t(modem->caminho());
    ate_o_pad(t);
    // Well formed but not the configured address, hence CLR NP and not CLR INV. The call is
    // refused while the line stays up, unlike the wrong password above.
    t.envia("72309999\r");
    EXPECT_TRUE(t.espera("\r\nCLR NP\r\n*")) << "unknown address, back at the prompt";
    t.envia("CALL 72300001\r");
    EXPECT_TRUE(t.espera("\r\nCOM\r\n"));
    t.envia("abc:def,");
    EXPECT_TRUE(t.espera("\r\nCLR ERR\r\n*")) << "a broken frame clears the call";
    // The broken bytes never made a complete request, so nothing was handed to the bureau.
    EXPECT_EQ(modem->situacao().consultas, 0);
}

TEST_F(ModemTeste, TeclaInterrompeDiscagemEFecharAPortaDesliga) {
    TerminalTeste t(modem->caminho());
    // A number ending in 9999 takes the slow dial, 60 s by default here, which leaves ample time
    // to interrupt it.
    t.envia("ATDT30609999\r");
    // The key has to arrive while the modem is dialling, so the test waits for that state before
    // sending it.
    ASSERT_TRUE(modem->aguarda([](auto& s) { return s.estado == EstadoModem::Discando; }, 5s));
    t.envia("\r");
    EXPECT_TRUE(t.espera("\r\nNO CARRIER\r\n"));
    EXPECT_EQ(modem->situacao().estado, EstadoModem::Comando);

    ate_o_pad(t);
    t.envia("72300001\r");
    ASSERT_TRUE(t.espera("COM\r\n"));
    t.fecha();  // dropping DTR
    // The interrupted dial never reached data mode and did not count, so the one hang-up expected
    // here comes from closing the port. The modem notices the close on its own thread, hence the
    // wait.
    EXPECT_TRUE(modem->aguarda(
        [](auto& s) { return s.estado == EstadoModem::Comando && s.desligamentos == 1; }, 5s));
}

}  // namespace
