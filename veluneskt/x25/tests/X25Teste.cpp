// The X.25 path end to end: the library's session against the modem/PAD simulator on a
// pseudo-terminal, with the simulated bureau behind it.
#include "simulador/modem/tests/apoio/RequisicaoConsulta.h"
#include "veluneskt/Cp1252.h"
#include "simulador/modem/Modem.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"
#include "veluneskt/Protocolo.h"
#include "veluneskt/x25/X25.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

using namespace std::chrono_literals;
using simulador::EstadoModem;
namespace x25 = velune::x25;

namespace {

// The defaults agree with the simulator options set in inicia, so a test changes just the field it
// is about. argumentos joins prefix and number into one argument, "0," + "30603000" giving
// "0,30603000", which makes twelve in the order conectar expects.
struct Conexao {
    std::string com = "1", inicializacao = "AT&F", velocidade = "7", linha = "0,", telefone = "30603000";
    std::string nui = "5551234", senha_nui = "chave", tipo = "1", dte = "72300001";
    std::vector<std::string> argumentos() const {
        return {com, inicializacao, velocidade, linha + telefone, nui, senha_nui, "11000", "segredo", tipo, "2", "0", dte};
    }
};

class X25Teste : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QUIRAL_HOME", pasta.caminho().c_str(), 1);  // no settings file: defaults + environment
        // Matches the 100 ms guarda given to the simulator; the two have to be changed together.
        setenv("VELUNE_X25_GUARDA", "0.1", 1);
        // With 0 the open call is not dropped for being idle; ChamadaOciosaEDesligada sets 0.2 to
        // get that hang-up.
        setenv("VELUNE_X25_OCIOSIDADE", "0", 1);
        setenv("VELUNE_SERIAL_COM2", (pasta.caminho() / "sem-porta").c_str(), 1);
        inicia(simulador::Regras::padrao());
    }
    void TearDown() override {
        // The session lives as long as the process, so an open call would otherwise carry over
        // into the next test. TearDown runs before the members are destroyed, while the simulator
        // is still there.
        x25::cancelar();  // hang up whatever call the test left open
    }
    void inicia(simulador::Regras regras) {
        // The modem was built on the old bureau, so it has to go before that bureau is replaced.
        modem.reset();
        bureau = std::make_unique<simulador::Bureau>(std::move(regras));
        simulador::OpcoesModem opcoes;
        opcoes.nui = "5551234";
        opcoes.senha_nui = "chave";
        opcoes.dte = "72300001";
        opcoes.tempo_discagem = 50ms;
        opcoes.discagem_lenta = 60s;
        opcoes.guarda = 100ms;
        modem = std::make_unique<simulador::Modem>(*bureau, opcoes);
        // The pseudo-terminal's path is known only once the modem exists, so COM1 is mapped here
        // and not in SetUp.
        setenv("VELUNE_SERIAL_COM1", modem->caminho().c_str(), 1);
    }

    // Members are destroyed in reverse order: modem, then the bureau it was given, then the
    // folder. Keep bureau declared before modem.
    PastaTemporaria pasta;
    std::unique_ptr<simulador::Bureau> bureau;
    std::unique_ptr<simulador::Modem> modem;
};

TEST_F(X25Teste, ConectaEConsultaVariasVezesNaMesmaChamada) {
    Conexao c;
    std::string conectado = x25::conectar(c.argumentos());
    ASSERT_EQ(conectado.substr(0, 2), "00") << conectado;
    EXPECT_EQ(modem->situacao().ultima_discagem, "T0,30603000");

    for (const char* documento : {"11144477735", "52998224725"}) {
        std::string requisicao = requisicao_consulta(documento);
        std::string resposta = x25::consulta(requisicao);
        EXPECT_EQ(resposta.substr(0, 2), "00");
        EXPECT_GT(resposta.size(), 2000u);
        // The direct call to atende gives the expected bytes without passing through the modem, so
        // consultas below still counts just two.
        EXPECT_EQ(resposta, bureau->atende(requisicao)) << "the page passes through unchanged";
    }
    auto s = modem->situacao();
    EXPECT_EQ(s.chamadas, 1);
    EXPECT_EQ(s.consultas, 2);
    EXPECT_EQ(s.estado, EstadoModem::Dados);
}

TEST_F(X25Teste, PulsoDiscaComP) {
    Conexao c;
    c.tipo = "0     ";  // CHAR(6) column, blank-padded
    ASSERT_EQ(x25::conectar(c.argumentos()).substr(0, 2), "00");
    EXPECT_EQ(modem->situacao().ultima_discagem, "P0,30603000");
}

TEST_F(X25Teste, ConexaoRecusadaDaStatusETextoEConsultaNaoChegaAoBureau) {
    struct Caso {
        const char* nome;
        void (*muda)(Conexao&);
        const char* status;
        const char* trecho;  // UTF-8, compared after conversion
    };
    // Status 02 is the phone line, 01 a refusal by the packet network, 03 the port or the modem,
    // 06 an argument turned down. The last case carries a CR that would otherwise start a second
    // PAD command, "CALL 1".
    const Caso casos[] = {
        {"linha ocupada", [](Conexao& c) { c.telefone = "30609991"; }, "02", "Linha ocupada (BUSY)"},
        {"sem tom", [](Conexao& c) { c.telefone = "30609993"; }, "02", "Sem tom de discagem"},
        {"NIU recusado", [](Conexao& c) { c.senha_nui = "errada"; }, "01", "Conexão recusada pela rede de pacotes: NIU ou senha não aceitos (CLR NA)."},
        {"DTE inexistente", [](Conexao& c) { c.dte = "72309999"; }, "01", "endereço DTE inexistente (CLR NP)"},
        {"inicialização recusada", [](Conexao& c) { c.inicializacao = "ATJ9"; }, "03", "recusou o comando \"ATJ9\""},
        {"porta inexistente", [](Conexao& c) { c.com = "2"; }, "03", "Não foi possível abrir a porta do modem COM2"},
        {"velocidade inválida", [](Conexao& c) { c.velocidade = "X"; }, "06", "Velocidade do modem inválida"},
        {"NIU com CR", [](Conexao& c) { c.nui = "5551234\rCALL 1"; }, "06", "caracteres inválidos"},
    };
    const std::string requisicao = requisicao_consulta("11144477735");
    for (const Caso& caso : casos) {
        Conexao c;
        caso.muda(c);
        std::string texto = x25::conectar(c.argumentos());
        EXPECT_EQ(texto.substr(0, 2), caso.status) << caso.nome << ": " << texto;
        EXPECT_NE(texto.find(velune::para_cp1252(caso.trecho)), std::string::npos) << caso.nome << ": " << texto;

        std::string resposta = x25::consulta(requisicao);
        EXPECT_EQ(resposta.substr(0, 2), "99") << caso.nome;
        EXPECT_NE(resposta.find(velune::para_cp1252("Não há conexão com a rede de pacotes")), std::string::npos);
    }
    // Both counters stay at zero through all the cases, even the two the PAD refused with CLR, so
    // chamadas counts accepted calls.
    EXPECT_EQ(modem->situacao().consultas, 0);
    EXPECT_EQ(modem->situacao().chamadas, 0);
}

TEST_F(X25Teste, CancelarDeOutraThreadTerminaDiscagemLenta) {
    Conexao c;
    c.telefone = "30609999";  // the simulator rings for a minute before connecting
    auto chamada = std::async(std::launch::async, [&] { return x25::conectar(c.argumentos()); });
    // Cancel only once the modem reports dialling; earlier there might be nothing to stop.
    ASSERT_TRUE(modem->aguarda([](auto& s) { return s.estado == EstadoModem::Discando; }, 10s));

    x25::cancelar();
    // 20 s is well under the 60 s of discagem_lenta, so a result in time comes from the cancel and
    // not from the dial running out.
    ASSERT_EQ(chamada.wait_for(20s), std::future_status::ready) << "the dial did not stop";
    std::string texto = chamada.get();
    EXPECT_EQ(texto.substr(0, 2), "05") << texto;
    EXPECT_TRUE(modem->aguarda([](auto& s) { return s.estado == EstadoModem::Comando; }, 10s));

    // The port is free again for the next run.
    EXPECT_EQ(x25::conectar(Conexao{}.argumentos()).substr(0, 2), "00");
}

TEST_F(X25Teste, CancelarInterrompeConsultaSemResposta) {
    ASSERT_EQ(x25::conectar(Conexao{}.argumentos()).substr(0, 2), "00");
    // The simulated bureau never answers this document.
    auto consulta = std::async(std::launch::async, [] { return x25::consulta(requisicao_consulta("22222222222")); });
    // The count reaches 1 when the request has got to the modem, so the cancel lands while
    // consulta waits for its answer.
    ASSERT_TRUE(modem->aguarda([](auto& s) { return s.consultas == 1; }, 10s));

    x25::cancelar();
    ASSERT_EQ(consulta.wait_for(20s), std::future_status::ready);
    std::string resposta = consulta.get();
    EXPECT_EQ(resposta.substr(0, 2), "99") << resposta;
    EXPECT_TRUE(modem->aguarda([](auto& s) { return s.estado == EstadoModem::Comando; }, 10s)) << "hung up";
}

TEST_F(X25Teste, NovaConexaoDesligaAAnteriorComEscapeEATH) {
    ASSERT_EQ(x25::conectar(Conexao{}.argumentos()).substr(0, 2), "00");
    ASSERT_EQ(x25::conectar(Conexao{}.argumentos()).substr(0, 2), "00");
    // Two calls and a single hang-up: the second conectar ended the first call, and its own call
    // is still up (Dados).
    auto s = modem->situacao();
    EXPECT_EQ(s.chamadas, 2);
    EXPECT_EQ(s.desligamentos, 1);
    EXPECT_EQ(s.estado, EstadoModem::Dados);
}

TEST_F(X25Teste, ChamadaOciosaEDesligada) {
    setenv("VELUNE_X25_OCIOSIDADE", "0.2", 1);
    ASSERT_EQ(x25::conectar(Conexao{}.argumentos()).substr(0, 2), "00");
    // Nothing in this test calls cancelar, so the hang-up counted is the session's own, after 0.2
    // s without traffic.
    ASSERT_TRUE(modem->aguarda(
        [](auto& s) { return s.estado == EstadoModem::Comando && s.desligamentos == 1; }, 10s));
    EXPECT_EQ(x25::consulta(requisicao_consulta("11144477735")).substr(0, 2), "99");
    EXPECT_EQ(modem->situacao().consultas, 0);
}

}  // namespace
