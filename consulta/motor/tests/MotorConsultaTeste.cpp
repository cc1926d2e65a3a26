// One consultation through the engine, with no window: over broadband, dial-up and X.25 (the
// modem simulator on a pseudo-terminal), what it asks and tells its front end, what it journals
// and how it fails. Lots: ExecucaoLoteTeste.cpp.
#include "consulta/motor/tests/apoio/ApoioMotor.h"
#include "bureau/tests/apoio/ModemSimulado.h"

#include "consulta/motor/SessaoBureau.h"
#include "consulta/resposta/PaginaResposta.h"
#include "shell/comum/Erro.h"

#include <QTimer>

#include <filesystem>
#include <fstream>

using namespace consulta;
using namespace consulta::teste;
using quiral::bureau::teste::GravadorVelune;
using quiral::bureau::teste::ModemSimulado;
using quiral::bureau::teste::VariavelAmbiente;
using simulador::teste::ProcessoSimulador;

namespace {

// A file that cannot be opened reads as an empty string, so a script that never ran shows up as a
// failed comparison, not an exception.
std::string le_arquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

// Follows one answered consultation through the traces it leaves: question, operator's name, page
// shown, page file and CONSULTA row. The page in memory is compared with two reads from disk, one
// through the answer's own path and one through the path stored in the row.
TEST_F(MotorTeste, BandaLargaDoPedidoAoJornal) {
    ProcessoSimulador simulador;
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_velune());
    const Resultado r = motor().executa(item(CPF_COM_OCORRENCIA, simulador.host(), simulador.porta()), acompanhamento);

    EXPECT_EQ(r.fim, Resultado::Fim::Respondida);
    EXPECT_EQ(acompanhamento.perguntas, std::vector<QString>{QStringLiteral("Deseja realmente consultar CARTORIAL ?")});
    // The two trailing blanks belong to the name: Nome_operador appends them, and the page heading
    // checked below keeps them too.
    EXPECT_EQ(acompanhamento.inicios, std::vector<std::string>{"MARIA OPERADORA  "});
    EXPECT_TRUE(acompanhamento.discagens.empty()) << "nothing dials over broadband";
    ASSERT_EQ(acompanhamento.respostas.size(), 1u);
    ASSERT_TRUE(r.resposta && r.codigo);
    EXPECT_EQ(r.resposta->retorno, "00");
    EXPECT_TRUE(r.resposta->pagina.startsWith(QStringLiteral("<font face=\"verdana\" size=\"2\"> Usuário: MARIA OPERADORA  </font> <hr>")));
    EXPECT_EQ(Le_pagina(r.resposta->arquivo), r.resposta->pagina);
    EXPECT_TRUE(r.restricao);

    const int c = *r.codigo;
    EXPECT_EQ(coluna(c, "DATA"), "2027-03-04") << "dated by the clock handed in";
    EXPECT_EQ(coluna(c, "HORA"), "09:15:07");
    EXPECT_EQ(coluna(c, "TIPO_CONSULTA"), "5");
    EXPECT_EQ(coluna(c, "DOCUMENTO"), CPF_COM_OCORRENCIA);
    EXPECT_EQ(coluna(c, "RESULTADO"), "1");
    EXPECT_EQ(coluna(c, "LOGIN"), OPERADOR);
    EXPECT_EQ(QString::fromStdString(coluna(c, "RESULTADO_HTML")),
              QString::fromStdString(banco.dir_trabalho() + "Consulta/nc_" + std::to_string(c) + ".htm"));
    EXPECT_EQ(Le_pagina(QString::fromStdString(coluna(c, "RESULTADO_HTML"))), r.resposta->pagina);
}

// Dial-up without a modem: shell scripts stand in for pon and poff, and a temporary folder for the
// system's network interfaces. Environment variables point the link at them, while the query
// itself goes to the simulator's host and port.
TEST_F(MotorTeste, DiscadaConectaConsultaEDesliga) {
    ProcessoSimulador simulador;
    quiral::bureau::teste::PastaTemporaria pasta;
    const auto raiz = pasta.caminho();
    std::filesystem::create_directories(raiz / "peers");
    // The file name has to equal the PROVEDOR value that modo_tcp stores, since pon is expected to
    // receive that name.
    std::ofstream(raiz / "peers" / "provedor") << "user x\n";
    const std::string registro = (raiz / "registro").string(), interface = (raiz / "net" / "ppp0").string();
    const auto script = [&](const std::string& nome, const std::string& corpo) {
        std::ofstream(raiz / nome) << "#!/bin/sh\n" << corpo;
        std::filesystem::permissions(raiz / nome, std::filesystem::perms::owner_all);
    };
    // pon logs its arguments, then creates the interface folder with its flags file; poff logs and
    // removes the folder. The interface therefore exists only between the two calls.
    script("pon", "echo \"pon $*\" >> '" + registro + "'\nmkdir -p '" + interface + "'\necho 0x1091 > '" + interface +
                      "/flags'\n");
    script("poff", "echo \"poff $*\" >> '" + registro + "'\nrm -rf '" + interface + "'\n");
    VariavelAmbiente peers("VELUNE_PASTA_PPP", (raiz / "peers").string()),
        net("VELUNE_PASTA_INTERFACES", (raiz / "net").string()), pon("VELUNE_COMANDO_PON", (raiz / "pon").string()),
        poff("VELUNE_COMANDO_POFF", (raiz / "poff").string()), tempo("VELUNE_TIMEOUT_DISCADA", "5");
    modo_tcp(true);
    usa(quiral::bureau::teste::biblioteca_velune());

    const Resultado r = motor().executa(item(CPF_NADA_CONSTA, simulador.host(), simulador.porta()), acompanhamento);
    ASSERT_TRUE(r.resposta);
    EXPECT_EQ(r.resposta->retorno, "00");
    EXPECT_TRUE(r.codigo.has_value());
    EXPECT_FALSE(r.restricao);
    // One pon and one poff, in that order: the provider was dialled once and the line was released
    // by the end of the run.
    EXPECT_EQ(le_arquivo(registro), "pon provedor\npoff provedor\n");
}

TEST_F(MotorTeste, X25PeloModemSimulado) {
    ModemSimulado linha;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_velune());
    const Resultado r = motor().executa(item(CPF_COM_OCORRENCIA), acompanhamento);
    ASSERT_TRUE(r.resposta);
    EXPECT_EQ(r.resposta->retorno, "00");
    EXPECT_TRUE(r.codigo.has_value());
    EXPECT_EQ(linha.modem->situacao().chamadas, 1);
    EXPECT_EQ(linha.modem->situacao().consultas, 1);
    // Dialling is announced and then withdrawn; {true} alone would mean the front end was never
    // told that it had ended.
    EXPECT_EQ(acompanhamento.discagens, (std::vector<bool>{true, false}));
}

TEST_F(MotorTeste, X25LevaOsAjustesAparados) {
    GravadorVelune gravador;
    modo_x25();
    define_param("TIPO_DISCAGEM", "1");   // CHAR(6): stored as "1     "
    usa(quiral::bureau::teste::biblioteca_gravador());
    motor().executa(item("11144477735"), acompanhamento);
    const auto chamadas = gravador.chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].nome, "ConectarX25");
    // "AT&F", "7", "5551234", "chave" and "72300001" are values stored by modo_x25 and must arrive
    // without column padding. The fourth argument joins LINHA_EXTERNA and TELEFONE: "0," and
    // "30603000" give "0,30603000". The operator and "segredo" come from motor(), not from PARAM.
    EXPECT_EQ(chamadas[0].argumentos, (std::vector<std::string>{"1", "AT&F", "7", "0,30603000", "5551234", "chave",
                                                                OPERADOR, "segredo", "1", "2", "0", "72300001"}));
    EXPECT_EQ(chamadas[1].nome, "ConsultaX25");
    EXPECT_EQ(chamadas[1].argumentos.size(), 29u);
    EXPECT_EQ(chamadas[1].argumentos[25], "08");
}

// The question comes before the library is touched: a "no" leaves it uncalled, inicio()
// unannounced and the journal empty.
TEST_F(MotorTeste, NaoNaPerguntaNaoEnviaNada) {
    GravadorVelune gravador;
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_gravador());
    acompanhamento.responde_sim = false;
    const Resultado r = motor().executa(item("11144477735"), acompanhamento);
    EXPECT_EQ(r.fim, Resultado::Fim::NaoConfirmada);
    EXPECT_TRUE(gravador.chamadas().empty());
    EXPECT_TRUE(acompanhamento.inicios.empty());
    EXPECT_EQ(banco.conta_consultas(), 0);
}

TEST_F(MotorTeste, X25ConexaoRecusadaIlegivelOuComTextoInvalido) {
    GravadorVelune gravador;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_gravador());
    // The two replies are used up in order: the first executa gets the refusal, the second the
    // text without a status. \xe3 is "ã" in Windows-1252, and the escape ends there because "o" is
    // not a hexadecimal digit.
    gravador.responde("ConectarX25", "01 - Conex\xe3o recusada pela rede de pacotes.");
    gravador.responde("ConectarX25", "sem status");

    // A refused connect: its text is the answer, nothing is queried or kept.
    const Resultado recusada = motor().executa(item("11144477735"), acompanhamento);
    ASSERT_TRUE(recusada.resposta);
    EXPECT_EQ(recusada.resposta->retorno, "01");
    EXPECT_TRUE(recusada.resposta->pagina.contains(QStringLiteral("- Conexão recusada pela rede de pacotes.")));
    EXPECT_FALSE(recusada.codigo.has_value());

    // An unreadable status is the packet network's failure, told with what the library said.
    try {
        motor().executa(item("11144477735"), acompanhamento);
        ADD_FAILURE() << "an unreadable connect status must fail";
    } catch (const quiral::Erro& e) {
        EXPECT_EQ(e.texto(), texto_falha_x25 + "\nsem status");
    }

    // A password the library cannot carry is reported as such, not as a network failure.
    MotorConsulta com_senha_invalida({*ligacao, banco.transacao(), param, {OPERADOR, "senhaЖ"}, banco.dir_trabalho(), 1,
                                      configuracao, relogio});
    // The Cyrillic "Ж" has no Windows-1252 code. This engine is built by hand because motor()
    // fixes the password.
    try {
        com_senha_invalida.executa(item("11144477735"), acompanhamento);
        ADD_FAILURE() << "a text outside Windows-1252 must be refused";
    } catch (const quiral::Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("senhaЖ"))) << e.texto().toStdString();
    }
    // Three runs but only two library calls, both to connect: neither failed connect was followed
    // by a query, and the bad password stopped the third run before it reached the library.
    for (const auto& c : gravador.chamadas()) EXPECT_EQ(c.nome, "ConectarX25");
    EXPECT_EQ(gravador.chamadas().size(), 2u);
    EXPECT_EQ(banco.conta_consultas(), 0);
}

TEST_F(MotorTeste, FalhaDoJornalDepoisDaPaginaMostrada) {
    ProcessoSimulador simulador;
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_velune());
    // With the folder gone, Protege_pasta_paginas returns quietly and Grava_pagina throws; the
    // journal rolls back and turns that into ErroJornal before any insert has run.
    std::filesystem::remove_all(banco.dir_trabalho() + "Consulta");
    EXPECT_THROW(motor().executa(item("11144477735", simulador.host(), simulador.porta()), acompanhamento), ErroJornal);
    EXPECT_EQ(acompanhamento.respostas.size(), 1u) << "the page reached the front end before the journal failed";
    EXPECT_EQ(banco.conta_consultas(), 0);
}

TEST_F(MotorTeste, FrenteQueSaiuDuranteAChamadaDescartaAResposta) {
    GravadorVelune gravador;
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_gravador());
    gravador.segura();   // the answer waits in the library until the front end has left
    bool saiu = false;
    acompanhamento.abandona = [&] { return saiu; };
    // A zero timer fires once events are processed, which has to happen inside executa while the
    // library call is held. saiu is set before the answer is freed, so the engine cannot receive
    // the answer while abandonada() still says false.
    QTimer::singleShot(0, [&] {
        saiu = true;
        gravador.libera();
    });
    const Resultado r = motor().executa(item("11144477735"), acompanhamento);
    EXPECT_EQ(r.fim, Resultado::Fim::Abandonada);
    EXPECT_TRUE(acompanhamento.respostas.empty());
    EXPECT_EQ(banco.conta_consultas(), 0);
}

TEST_F(MotorTeste, CancelarInterrompeUmaChamadaDeBandaLargaTravada) {
    ProcessoSimulador simulador({"--falha", "trava"});
    modo_tcp(false);
    usa(quiral::bureau::teste::biblioteca_velune());
    // The simulator was told to hang, so the cancel is what ends this call. The timer runs on this
    // thread and needs executa to keep handling events while it waits. Despite its name,
    // CancelarDiscagemX25 also ends a broadband call.
    QTimer::singleShot(300, [&] { ligacao->CancelarDiscagemX25(); });
    const Resultado r = motor().executa(item("11144477735", simulador.host(), simulador.porta()), acompanhamento);
    ASSERT_TRUE(r.resposta);
    // Cancelling comes back as an ordinary answer with status 99, not as an exception, and it is
    // not journalled.
    EXPECT_EQ(r.resposta->retorno, "99");
    EXPECT_TRUE(r.resposta->pagina.contains(QStringLiteral("cancelada"))) << r.resposta->pagina.toStdString();
    EXPECT_EQ(banco.conta_consultas(), 0);
}
