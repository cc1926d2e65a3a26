// libVeluneSkt.so as Zelvo binds it, against the real simulator process on loopback.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/Bureau.h"
#include "veluneskt/ClienteHttp.h"
#include "veluneskt/Cp1252.h"
#include "bureau/LigacaoVelune.h"
#include "veluneskt/Protocolo.h"

using quiral::bureau::LigacaoVelune;
using namespace quiral::bureau::teste;
using namespace std::chrono_literals;
namespace proto = velune::protocolo;
using Relogio = std::chrono::steady_clock;

namespace {

// Runs the library's TCP exports, usually against a simulator process that the test starts, and
// checks the Windows-1252 bytes that come back. Small builders produce the positional argument
// lists, LigacaoVelune::chama passes them to an export, and the readers in proto split the answer
// into status and reason. One binding serves all these tests, so a kept connection can outlive a
// call, while records and counters live in the simulator and start afresh with it. Settings are
// passed as environment variables held in scope around the calls. Tests that interrupt a call run
// it on a second thread and cancel from the first.
const std::string ATENCAO = velune::para_cp1252("ATENÇÃO !!!");

std::string cp1252(const std::string& utf8) { return velune::para_cp1252(utf8); }

// One of the library's own sentences for a consultation (Windows-1252), whatever the failure.
bool frase_da_biblioteca(const std::string& texto) {
    using velune::tcp::Falha;
    // Walks the Falha values as integers, so it depends on TempoConexao coming first, Outra last
    // and no gaps between them. Each sentence is converted before comparing because texto holds
    // Windows-1252 bytes, already without the status.
    for (int f = static_cast<int>(Falha::TempoConexao); f <= static_cast<int>(Falha::Outra); ++f)
        if (texto == cp1252(velune::tcp::motivo(static_cast<Falha>(f), proto::Operacao::Consulta).longo)) return true;
    return false;
}

// The function-local static creates the binding on first use and keeps it until the process ends.
// Its initialisation is thread-safe, and the worker threads of the cancel tests get the same
// object as the thread that cancels.
LigacaoVelune& velune_skt() {
    static LigacaoVelune ligacao(biblioteca_velune());
    return ligacao;
}

// Answers are Windows-1252 while the source literals are UTF-8, so the wanted text is converted
// first. Otherwise "Pendências" would not match: its ê is one byte in the page and two in the
// literal.
bool contem(const std::string& texto, const std::string& trecho_utf8) {
    return texto.find(velune::para_cp1252(trecho_utf8)) != std::string::npos;
}

// An aggregate filled by position: {"8", "INFO AUTO", "", "", "", "ABC1234", "SP"} passes empty
// document and phone fields to reach placa and uf. Moving a field shifts the values in the brace
// lists below. login and senha come last, so a case keeps accepted credentials unless it sets
// others.
struct Consulta {
    std::string produto, rotulo, documento, ddd{}, telefone{}, placa{}, uf{};  // optional fields may be left out
    std::string login = "12000", senha = "segredo";
    std::vector<std::string> slots(const ProcessoSimulador& s) const { return slots(s.host(), s.porta()); }
    std::vector<std::string> slots(const std::string& host, const std::string& porta) const {
        // All 30 slots exist and start empty. Indexes count from zero, so slot 4 (host) is v[3]
        // and slot 5 (port) is v[4].
        std::vector<std::string> v(30);
        v[0] = "A";
        v[1] = "HTML";
        v[3] = host;
        v[4] = porta;
        v[5] = produto;
        // The label is the one field converted, since labels such as "JURÍDICA NACIONAL" carry
        // accents. The other fields go through as given, so they must be ASCII or already
        // Windows-1252.
        v[6] = velune::para_cp1252(rotulo);
        v[8] = documento;
        v[17] = "1";
        v[19] = ddd;
        v[20] = telefone;
        v[21] = placa;
        v[25] = uf;
        v[27] = "0";
        v[28] = login;
        v[29] = senha;
        return v;
    }
};

std::string consulta(const ProcessoSimulador& s, const Consulta& c) {
    return LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, c.slots(s));
}

Consulta ccf(std::string documento) { return {"1", "CCF Bacen", std::move(documento)}; }

// Builds a registration that the simulator accepts, so a test can spoil one field and know what
// caused the refusal. Position 4, the document, is a[3]; positions 25 and 26, operator and
// password, are a[24] and a[25]. Fields left unset stay empty but still count towards the 26.
std::vector<std::string> registro_cheque(const ProcessoSimulador& s, const std::string& doc) {
    std::vector<std::string> a(26);
    a[0] = "1";
    a[1] = s.host();
    a[2] = s.porta();
    a[3] = doc;
    a[8] = "RUA DAS FLORES, 10";
    a[11] = velune::para_cp1252("SÃO PAULO");
    a[12] = "SP";
    a[16] = "10/05/2024";
    a[17] = "01/05/2024";
    a[18] = "12345";
    a[19] = "FULANO DE TAL";
    a[20] = "001";
    a[21] = "1234";
    a[22] = "1";
    a[23] = "000123";
    a[24] = "12000";
    a[25] = "segredo";
    return a;
}

// Seven arguments, with the two after the document left blank. CancelamentoSPC has the same layout
// and can carry the debtor's name and a date in those two.
std::vector<std::string> cancelamento(const ProcessoSimulador& s, const std::string& doc) {
    return {s.host(), s.porta(), doc, "", "", "12000", "segredo"};
}

// Host, port and document sit at the same indexes as in registro_cheque, but operator and password
// are a[20] and a[21], the last two of 22.
std::vector<std::string> registro_spc(const ProcessoSimulador& s, const std::string& doc) {
    std::vector<std::string> a(22);
    a[0] = "C";
    a[1] = s.host();
    a[2] = s.porta();
    a[3] = doc;
    a[4] = "DEVEDOR DA SILVA";
    a[5] = "30/12/1899";
    a[16] = "10/05/2024";
    a[17] = "01/04/2024";
    a[18] = "500000";
    a[19] = "CT-99";
    a[20] = "12000";
    a[21] = "segredo";
    return a;
}

// Reads the simulator's counters through an HTTP client of its own, outside the library. This
// request is not itself counted: ConexaoMantidaEntreChamadas expects exactly the library's six
// requests and one connection after calling it. A failed request gives an empty map, so indexing a
// counter then yields 0.
std::map<std::string, long> estado(const ProcessoSimulador& s) {
    httplib::Client cliente(s.host(), std::stoi(s.porta()));
    auto r = cliente.Get("/velune/estado");
    std::map<std::string, long> v;
    if (!r) return v;
    std::istringstream linhas(r->body);
    std::string l;
    while (std::getline(linhas, l)) {
        // A line "requisicoes=6" becomes v["requisicoes"] = 6. Lines without '=' are skipped, and
        // std::stol throws if no number follows it.
        auto igual = l.find('=');
        if (igual != std::string::npos) v[l.substr(0, igual)] = std::stol(l.substr(igual + 1));
    }
    return v;
}

}  // namespace

// Each product is recognised by its own section heading, so a page for the wrong product fails.
// Products 1 to 6 are given a document, 7 an area code and telephone, and 8 a plate and state.
TEST(BibliotecaTcp, ConsultaDeCadaProdutoVoltaPaginaCompleta) {
    ProcessoSimulador sim;
    struct Caso { Consulta c; const char* secao; };
    const Caso casos[] = {
        {{"1", "CCF Bacen", "12345678900", "11", "32345678"}, "Cheques sem fundos - Banco Central"},
        {{"2", "CH + CONFIRMEI", "12345678900"}, "Cheques sustados, extraviados, roubados e cancelados"},
        {{"3", "CH + FINANCEIRA", "12345678900"}, "Passagens comerciais"},
        {{"4", "PENDÊNCIA FINANCEIRA", "12345678900"}, "Pendências financeiras"},
        {{"5", "CARTORIAL", "12345678000190"}, "Protestos, ações executivas"},
        {{"6", "JURÍDICA NACIONAL", "12345678000190"}, "Participação societária"},
        {{"7", "TELE CONFIRMA", "", "11", "32345678"}, "Assinante e endereço do telefone"},
        {{"8", "INFO AUTO", "", "", "", "ABC1234", "SP"}, "Info Auto - dados do veículo"},
    };
    for (const auto& caso : casos) {
        std::string r = consulta(sim, caso.c);
        EXPECT_EQ(proto::status_consulta(r), "00") << caso.c.rotulo << ": " << r.substr(0, 200);
        // The size tells a complete page from a short one. RespostasQuebradas uses the same
        // 2000-byte mark from the other side, for a page whose status is still "00".
        EXPECT_GT(r.size(), 2000u) << caso.c.rotulo;
        EXPECT_TRUE(contem(r, caso.secao)) << caso.c.rotulo;
        EXPECT_TRUE(contem(r, caso.c.rotulo)) << "query echoed: " << caso.c.rotulo;
        EXPECT_EQ(r, consulta(sim, caso.c)) << "deterministic: " << caso.c.rotulo;
    }
}

// Documents ending in 0 are clean and those ending in 9 or 1 carry a restriction, with 11 digits
// as with 14. Other tests choose their documents by this rule, such as 12345678900 where nothing
// may be on record yet.
TEST(BibliotecaTcp, RestricaoSegueOUltimoDigitoDoDocumento) {
    ProcessoSimulador sim;
    struct Caso { const char* documento; bool restricao; };
    for (const Caso& c : {Caso{"12345678900", false}, Caso{"12345678909", true}, Caso{"12345678000190", false},
                          Caso{"12345678000191", true}}) {
        std::string r = consulta(sim, ccf(c.documento));
        ASSERT_EQ(proto::status_consulta(r), "00");
        // Exactly one of the two marks must appear: the warning on a restricted document, "nada
        // consta" on a clean one.
        EXPECT_EQ(r.find(ATENCAO) != std::string::npos, c.restricao) << c.documento;
        EXPECT_EQ(contem(r, "nada consta"), !c.restricao) << c.documento;
    }
}

// The cases sit on the edges of the accepted operator ranges: 11000, 15999, 29000 and 29999 pass,
// while 10999, 16000, 28999 and 30000 get status 10. An empty or non-numeric operator also gets 10
// despite the right password. An accepted operator with a wrong or empty password gets 11.
TEST(BibliotecaTcp, OperadorRecusadoRecebeOutroStatusEPaginaLegivel) {
    ProcessoSimulador sim;
    struct Caso { const char* login; const char* senha; const char* status; };
    const Caso casos[] = {
        {"10999", "segredo", "10"}, {"16000", "segredo", "10"}, {"28999", "segredo", "10"},
        {"30000", "segredo", "10"}, {"", "segredo", "10"},      {"12a00", "segredo", "10"},
        {"12000", "errada", "11"},  {"12000", "", "11"},        {"11000", "segredo", "00"},
        {"15999", "segredo", "00"}, {"29000", "segredo", "00"}, {"29999", "segredo", "00"},
    };
    for (const auto& c : casos) {
        Consulta q = ccf("12345678900");
        q.login = c.login;
        q.senha = c.senha;
        std::string r = consulta(sim, q);
        EXPECT_EQ(proto::status_consulta(r), c.status) << c.login << "/" << c.senha;
        // Checked for refusals too: they carry an HTML page behind the status, just as a
        // successful answer does.
        EXPECT_NE(r.find("<html>"), std::string::npos);
        if (std::string(c.status) != "00") {
            EXPECT_TRUE(contem(r, "Consulta não realizada")) << c.login;
        }
    }
}

// Takes one document from clean to registered, cancelled and clean again. The record lives in the
// simulator process, so the steps must keep this order and use the same sim.
TEST(BibliotecaTcp, RegistroECancelamentoDeChequeSaoLembrados) {
    ProcessoSimulador sim;
    const std::string doc = "12345678900";  // even: nothing on record before
    auto& v = velune_skt();
    EXPECT_EQ(consulta(sim, ccf(doc)).find(ATENCAO), std::string::npos);

    std::string r = LigacaoVelune::chama<26>(v.RegistroCheque, registro_cheque(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "000") << r;
    // The record is looked up through product 2, and the 000123 in the page comes from a[23] of
    // registro_cheque.
    std::string pagina = consulta(sim, {"2", "CH + CONFIRMEI", doc});
    EXPECT_NE(pagina.find(ATENCAO), std::string::npos);
    EXPECT_NE(pagina.find("CHEQUE 000123"), std::string::npos);

    r = LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "000") << r;
    // The same arguments that just gave 000 now give 301, because no active record is left to
    // cancel.
    r = LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "301");
    EXPECT_EQ(proto::motivo_registro(r), "Documento sem registro de cheque ativo");
    EXPECT_EQ(consulta(sim, ccf(doc)).find(ATENCAO), std::string::npos);
}

// The first cancellation must fail with 301; this shows that the final 000 is due to the
// registration made in between.
TEST(BibliotecaTcp, RegistroECancelamentoPefin) {
    ProcessoSimulador sim;
    auto& v = velune_skt();
    const std::string doc = "98765432100";
    std::vector<std::string> cancela{sim.host(), sim.porta(), doc, "DEVEDOR DA SILVA", "30/12/1899", "12000", "segredo"};
    std::string r = LigacaoVelune::chama<7>(v.CancelamentoSPC, cancela);
    EXPECT_EQ(proto::status_registro(r), "301") << r;
    r = LigacaoVelune::chama<22>(v.RegistroSPC, registro_spc(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "000") << r;
    // A cheque cancellation does not touch the PEFIN record.
    EXPECT_EQ(proto::status_registro(LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(sim, doc))), "301");
    r = LigacaoVelune::chama<7>(v.CancelamentoSPC, cancela);
    EXPECT_EQ(proto::status_registro(r), "000") << r;
}

// Each case spoils one field of an accepted registration. posicao counts from 1, as a01 does on
// the wire, hence the subtraction: position 20 is the issuer's name in args[19]. An amount with a
// comma and an amount of zero are both refused with 204.
TEST(BibliotecaTcp, RegistroRecusadoTrazCodigoEMotivo) {
    ProcessoSimulador sim;
    struct Caso { std::size_t posicao; std::string valor; const char* status; const char* motivo; };
    const Caso casos[] = {
        {4, "123", "201", "CPF/CNPJ do emitente inválido"},
        {20, " ", "202", "Nome do emitente não informado"},
        {17, "2024-05-10", "203", "Data de denúncia ou vencimento inválida"},
        {19, "12,34", "204", "Valor do cheque inválido"},
        {19, "0", "204", "Valor do cheque inválido"},
        {24, "", "205", "Banco, agência ou número do cheque ausente"},
        {25, "10999", "101", "Operador não autorizado"},
        {26, "errada", "102", "Senha do operador incorreta"},
    };
    for (const auto& c : casos) {
        auto args = registro_cheque(sim, "12345678900");
        args[c.posicao - 1] = c.valor;
        std::string r = LigacaoVelune::chama<26>(velune_skt().RegistroCheque, args);
        EXPECT_EQ(proto::status_registro(r), c.status) << c.motivo;
        EXPECT_EQ(velune::de_cp1252(proto::motivo_registro(r)), c.motivo);
    }
}

// Two runs of the script produce two separate authorities with the same file names. The server
// uses a certificate from the first, and the blocks then change just VELUNE_CA. The library stays
// loaded throughout, so the differing answers show that the setting is taken up between calls.
TEST(BibliotecaTcp, TlsComACertificadoraConfigurada) {
    PastaTemporaria certificados, outra;
    std::string script = std::string(QUIRAL_FONTES) + "/scripts/ca-teste";
    ASSERT_EQ(std::system((script + " " + certificados.caminho().string()).c_str()), 0);
    ASSERT_EQ(std::system((script + " " + outra.caminho().string()).c_str()), 0);
    ProcessoSimulador sim({"--certificado", certificados.arquivo("servidor.pem"), "--chave", certificados.arquivo("servidor.key")});
    EXPECT_EQ(sim.endereco().rfind("https://", 0), 0u);
    {
        VariavelAmbiente ca("VELUNE_CA", certificados.arquivo("ca.pem"));
        std::string r = consulta(sim, ccf("12345678900"));
        EXPECT_EQ(proto::status_consulta(r), "00") << r.substr(0, 300);
        EXPECT_EQ(proto::status_registro(LigacaoVelune::chama<26>(velune_skt().RegistroCheque, registro_cheque(sim, "12345678900"))), "000");
    }
    {
        // A readable CA file, but from the other authority. The previous block succeeded with this
        // same host and port, so a connection kept from it must not hide the new setting.
        VariavelAmbiente ca("VELUNE_CA", outra.arquivo("ca.pem"));
        std::string r = consulta(sim, ccf("12345678900"));
        EXPECT_EQ(r, cp1252("99O certificado do bureau não confere com a certificadora configurada."));
        r = LigacaoVelune::chama<26>(velune_skt().RegistroCheque, registro_cheque(sim, "12345678900"));
        // Registrations use a shorter sentence because their reason field holds 45 characters.
        // Comparing with the whole erro_registro answer also rejects any text after the field.
        EXPECT_EQ(r, proto::erro_registro(cp1252("O certificado do bureau não confere.")));
    }
    {
        VariavelAmbiente ca("VELUNE_CA", certificados.arquivo("nao-existe.pem"));
        EXPECT_EQ(consulta(sim, ccf("12345678900")),
                  cp1252("99O arquivo da certificadora (CA) configurado não pôde ser lido."));
    }
    {
        VariavelAmbiente sem("VELUNE_CA", "");
        std::string r = consulta(sim, ccf("12345678900"));  // plain HTTP to a TLS port
        EXPECT_EQ(proto::status_consulta(r), "99") << r.substr(0, 200);
        // Which failure the client sees here is left open, so any of the library's sentences will
        // do; substr(2) removes the "99".
        EXPECT_TRUE(frase_da_biblioteca(r.substr(2))) << r;
    }
}

// Document 22222222222 gets no answer within the 0.3-second limit. The consultation sentence has
// 47 characters, two too many for the reason field, hence the shorter wording for the
// registration. The last consultation runs under the same limit, so an ordinary answer has to
// arrive within it.
TEST(BibliotecaTcp, BureauTravadoEsgotaOTempoEmVezDePrender) {
    ProcessoSimulador sim;
    VariavelAmbiente resposta("VELUNE_TIMEOUT_RESPOSTA", "0.3");
    std::string r = consulta(sim, ccf("22222222222"));
    EXPECT_EQ(r, cp1252("99Tempo esgotado aguardando a resposta do bureau."));
    r = LigacaoVelune::chama<26>(velune_skt().RegistroCheque, registro_cheque(sim, "22222222222"));
    EXPECT_EQ(proto::status_registro(r), "999");
    EXPECT_EQ(velune::de_cp1252(proto::motivo_registro(r)), "Tempo esgotado aguardando o bureau.");
    // The link recovers for the next consultation.
    EXPECT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
}

// Three documents make the simulator break its answer in different ways: 33333333333 drops the
// connection midway, 44444444444 sends a short page and 55555555555 sends garbage. The library
// turns the first into its own failure answer; the short page keeps status 00, so a caller has to
// notice its size.
TEST(BibliotecaTcp, RespostasQuebradas) {
    ProcessoSimulador sim;
    std::string caiu = consulta(sim, ccf("33333333333"));
    EXPECT_EQ(caiu, cp1252("99A conexão com o bureau foi interrompida durante a transferência."));

    std::string curta = consulta(sim, ccf("44444444444"));
    EXPECT_EQ(proto::status_consulta(curta), "00");
    EXPECT_LT(curta.size(), 2000u);

    // Garbage passes through byte for byte: it is the caller's to judge.
    Consulta lixo = ccf("55555555555");
    std::string recebido = consulta(sim, lixo);
    // A Bureau inside the test process produces the expected bytes from the same encoded request.
    // This needs the garbage to be the same in both processes for the same input.
    simulador::Bureau bureau;
    EXPECT_EQ(recebido, bureau.atende(proto::codifica_consulta(lixo.slots(sim))));
    EXPECT_NE(proto::status_consulta(recebido), "00");
}

TEST(BibliotecaTcp, BureauForaDoArOuEnderecoInvalido) {
    std::string porta;
    {
        // The simulator runs just long enough to yield a port number that has no listener
        // afterwards, so the connection is refused rather than timing out.
        ProcessoSimulador sim;
        porta = sim.porta();
    }  // stopped: nothing listens on that port now
    std::string r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, ccf("12345678900").slots("127.0.0.1", porta));
    EXPECT_EQ(r, cp1252("99O bureau recusou a conexão."));

    // Nothing taken from the settings may change what the URL means.
    const std::pair<std::string, std::string> invalidos[] = {
        {"127.0.0.1/x?", "80"}, {"user@host", "80"}, {"127.0.0.1", "0"}, {"127.0.0.1", "http"}, {"", "80"},
        {"127.0.0.1", "70000"}, {"host#frag", "80"}};
    for (const auto& [host, p] : invalidos) {
        r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, ccf("12345678900").slots(host, p));
        // The sentence quotes the rejected host and port. rfind with position 0 tests for a
        // prefix, so more text may follow.
        EXPECT_EQ(r.rfind(cp1252("99Endereço do bureau inválido (host \"") + host + "\", porta \"" + p + "\")."), 0u)
            << host << ":" << p << " -> " << r;
        r = LigacaoVelune::chama<7>(velune_skt().CancelamentoSPC, {host, p, "12345678900", "", "", "12000", "segredo"});
        EXPECT_EQ(proto::status_registro(r), "999") << host;
        EXPECT_EQ(velune::de_cp1252(proto::motivo_registro(r)), "Endereço do bureau inválido.") << host;
    }
}

// Five consultations and one cancellation make six requests on one connection, so the two exports
// share it. With VELUNE_MANTER_CONEXAO at 0, three more requests bring the totals to 9 requests
// and 1 + 3 = 4 connections.
TEST(BibliotecaTcp, ConexaoMantidaEntreChamadas) {
    ProcessoSimulador sim;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
    ASSERT_EQ(proto::status_registro(LigacaoVelune::chama<7>(velune_skt().CancelamentoCheque, cancelamento(sim, "12345678900"))), "301");
    auto e = estado(sim);
    EXPECT_EQ(e["requisicoes"], 6);
    EXPECT_EQ(e["conexoes"], 1);

    VariavelAmbiente nova("VELUNE_MANTER_CONEXAO", "0");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
    e = estado(sim);
    EXPECT_EQ(e["requisicoes"], 9);
    EXPECT_EQ(e["conexoes"], 4);
}

namespace {

// Waits until the simulator has received `n` bureau requests (true), or 10 seconds (false).
bool espera_requisicoes(const ProcessoSimulador& s, long n) {
    const auto prazo = Relogio::now() + 10s;
    while (Relogio::now() < prazo) {
        // A failed query reads as 0 here and just leads to another try. The test is >= so that a
        // counter passing n between two polls still counts.
        if (estado(s)["requisicoes"] >= n) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// A simulator whose answers for one document come 30 seconds late.
constexpr const char* LENTO = "98765432109";
// pasta is declared before sim and members are destroyed in reverse order, so the folder with the
// rules outlives the simulator.
struct SimuladorLento {
    PastaTemporaria pasta;
    std::unique_ptr<ProcessoSimulador> sim;
    SimuladorLento() {
        // The rules file must be written before the process starts with its path, which is why sim
        // is a pointer filled in the constructor body. The delay is in milliseconds: 30000 is 30
        // seconds.
        escreve_bytes(pasta / "regras", std::string(LENTO) + " atraso 30000\n");
        sim = std::make_unique<ProcessoSimulador>(std::vector<std::string>{"--regras", pasta.arquivo("regras")});
    }
};

// Runs `primeira` and then `segunda` on one new thread; cancels from this thread once the
// simulator has the first request. Returns both answers and how long the first one took.
struct Cancelada {
    // The worker thread writes these, so they may be read only after it has been joined. duracao
    // covers the first call alone.
    std::string primeira, segunda;
    Relogio::duration duracao{};
    // False when the request was not seen in time; the cancel may then have found no call to
    // interrupt.
    bool chegou = false;
};
Cancelada cancela_durante(const ProcessoSimulador& sim, const std::function<std::string()>& primeira,
                          const std::function<std::string()>& segunda) {
    // The worker fills its members by reference while this thread sets chegou, a different member.
    // The join before the return makes them all readable.
    Cancelada c;
    std::thread chamadas([&] {
        const auto inicio = Relogio::now();
        c.primeira = primeira();
        c.duracao = Relogio::now() - inicio;
        c.segunda = segunda();  // the same thread: its kept connection was dropped by the cancel
    });
    // A cancel sent with nothing under way is not held for later calls, so sending it too early
    // would leave the first call waiting out its delay. Waiting for a count of 1 needs a simulator
    // that has received no request before.
    c.chegou = espera_requisicoes(sim, 1);
    LigacaoVelune::chama<0>(velune_skt().CancelarDiscagemX25, {});
    chamadas.join();
    return c;
}

}  // namespace

// The 20-second bound lies between the 10 seconds that espera_requisicoes may take and the
// simulator's 30-second delay, so an uncancelled call would exceed it.
TEST(BibliotecaTcp, CancelarInterrompeAConsultaEmAndamento) {
    SimuladorLento lento;
    const ProcessoSimulador& sim = *lento.sim;
    Cancelada c = cancela_durante(sim, [&] { return consulta(sim, ccf(LENTO)); },
                                  [&] { return consulta(sim, ccf("12345678900")); });
    EXPECT_TRUE(c.chegou) << "the consultation never reached the simulator";
    EXPECT_EQ(c.primeira.substr(0, 200), cp1252("99Consulta cancelada pelo operador."));
    // The simulator would have answered after 30 s; the call came back long before.
    EXPECT_LT(c.duracao, 20s);
    // The second call shows that the cancel ended with the call it interrupted and that the same
    // thread can connect again.
    EXPECT_EQ(proto::status_consulta(c.segunda), "00") << c.segunda.substr(0, 200);
    EXPECT_GT(c.segunda.size(), 2000u);
}

TEST(BibliotecaTcp, CancelarInterrompeRegistrosECancelamentosEmAndamento) {
    struct Caso {
        const char* nome;
        std::function<std::string(const ProcessoSimulador&, const std::string&)> chama;
        // Registrations then succeed with 000, while cancellations answer 301 because the
        // simulator holds no record for that document.
        const char* status_seguinte;  // of the same call for an ordinary document afterwards
    };
    auto& v = velune_skt();
    const Caso casos[] = {
        {"RegistroCheque", [&](const ProcessoSimulador& s, const std::string& doc) {
             return LigacaoVelune::chama<26>(v.RegistroCheque, registro_cheque(s, doc)); }, "000"},
        {"CancelamentoCheque", [&](const ProcessoSimulador& s, const std::string& doc) {
             return LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(s, doc)); }, "301"},
        {"RegistroSPC", [&](const ProcessoSimulador& s, const std::string& doc) {
             return LigacaoVelune::chama<22>(v.RegistroSPC, registro_spc(s, doc)); }, "000"},
        {"CancelamentoSPC", [&](const ProcessoSimulador& s, const std::string& doc) {
             return LigacaoVelune::chama<7>(v.CancelamentoSPC, {s.host(), s.porta(), doc, "", "", "12000", "segredo"}); },
         "301"},
    };
    for (const auto& caso : casos) {
        // A new simulator for each case has its request counter at zero, as cancela_durante needs,
        // and no records. With a shared one, the cheque registered in the first case would turn
        // the 301 expected from CancelamentoCheque into 000.
        SimuladorLento lento;
        const ProcessoSimulador& sim = *lento.sim;
        Cancelada c = cancela_durante(sim, [&] { return caso.chama(sim, LENTO); },
                                      [&] { return caso.chama(sim, "12345678900"); });
        EXPECT_TRUE(c.chegou) << caso.nome;
        EXPECT_EQ(c.primeira.substr(0, 200), proto::erro_registro(cp1252("Operação cancelada pelo operador."))) << caso.nome;
        EXPECT_EQ(proto::status_registro(c.primeira), "999") << caso.nome;
        EXPECT_LT(c.duracao, 20s) << caso.nome;
        EXPECT_EQ(proto::status_registro(c.segunda), caso.status_seguinte) << caso.nome << ": " << c.segunda;
    }
}

// A cancel must not be remembered and applied to whichever call comes next.
TEST(BibliotecaTcp, CancelarSemChamadaEmAndamentoNaoAfetaAsSeguintes) {
    ProcessoSimulador sim;
    auto& v = velune_skt();
    // Before any call, between calls on the kept connection, and from another thread.
    for (int i = 0; i < 3; ++i) LigacaoVelune::chama<0>(v.CancelarDiscagemX25, {});
    EXPECT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
    LigacaoVelune::chama<0>(v.CancelarDiscagemX25, {});
    EXPECT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
    // Joining at once ensures that the cancel has finished before the registration starts.
    std::thread([&] { LigacaoVelune::chama<0>(v.CancelarDiscagemX25, {}); }).join();
    EXPECT_EQ(proto::status_registro(LigacaoVelune::chama<26>(v.RegistroCheque, registro_cheque(sim, "12345678900"))),
              "000");
    EXPECT_EQ(estado(sim)["conexoes"], 1) << "a cancel with nothing under way leaves the kept connection alone";
}

// Each failure goes through a consultation and a cancellation, which may word it differently. The
// reason for the interrupted transfer has exactly 45 characters in Windows-1252 and just fills the
// field; in UTF-8 it would take 47 bytes and not fit.
TEST(BibliotecaTcp, FalhasChegamAoOperadorEmPortugues) {
    ProcessoSimulador sim;
    std::string fechada;
    {
        ProcessoSimulador parado;
        fechada = parado.porta();
    }  // stopped: nothing listens on that port now
    // A label over 63 characters: the resolver refuses the name without asking any server.
    const std::string inexistente = std::string(64, 'x') + ".invalid";
    struct Caso {
        const char* nome;
        std::string host, porta, documento;
        std::vector<std::pair<std::string, std::string>> ambiente;
        const char* consulta;  // after "99"
        const char* registro;  // characters 4 to 48 after "999"
    };
    // One time limit is written "0.3" and another "0,5", so both decimal marks are exercised.
    const Caso casos[] = {
        {"porta sem bureau", "127.0.0.1", fechada, "12345678900", {},
         "O bureau recusou a conexão.", "O bureau recusou a conexão."},
        {"bureau travado", sim.host(), sim.porta(), "22222222222", {{"VELUNE_TIMEOUT_RESPOSTA", "0.3"}},
         "Tempo esgotado aguardando a resposta do bureau.", "Tempo esgotado aguardando o bureau."},
        {"bureau lento", sim.host(), sim.porta(), "11111111111", {{"VELUNE_TIMEOUT_RESPOSTA", "0,5"}},
         "Tempo esgotado aguardando a resposta do bureau.", "Tempo esgotado aguardando o bureau."},
        {"conexão cai no meio da resposta", sim.host(), sim.porta(), "33333333333", {},
         "A conexão com o bureau foi interrompida durante a transferência.",
         "Conexão interrompida durante a transferência."},
        {"endereço não encontrado", inexistente, "8080", "12345678900", {{"VELUNE_TIMEOUT_CONEXAO", "5"}},
         "O endereço do bureau não foi encontrado.", "O endereço do bureau não foi encontrado."},
    };
    for (const auto& caso : casos) {
        // The objects live until the end of the iteration, so the settings cover both calls.
        // Holding pointers means that no VariavelAmbiente has to be copied or moved as the vector
        // grows.
        std::vector<std::unique_ptr<VariavelAmbiente>> ambiente;
        for (const auto& [nome, valor] : caso.ambiente) ambiente.push_back(std::make_unique<VariavelAmbiente>(nome, valor));
        std::string r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket,
                                                 ccf(caso.documento).slots(caso.host, caso.porta));
        EXPECT_EQ(r, cp1252(std::string("99") + caso.consulta)) << caso.nome;
        r = LigacaoVelune::chama<7>(velune_skt().CancelamentoSPC,
                                    {caso.host, caso.porta, caso.documento, "", "", "12000", "segredo"});
        // The reason fills characters 4 to 48 and nothing follows it (no English detail).
        EXPECT_EQ(r, proto::erro_registro(cp1252(caso.registro))) << caso.nome << ": " << r;
        EXPECT_EQ(velune::de_cp1252(proto::motivo_registro(r)), caso.registro) << caso.nome;
    }
    // The link still works after all that.
    EXPECT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
}

TEST(BibliotecaTcp, TempoEsgotadoAoConectarTemFrasePropria) {
    // A listening socket whose accept queue is full: the kernel drops further connection
    // attempts, so the library never gets connected. (No simulator fault does this.)
    int escuta = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    // The zeroed port asks the kernel for a free one; getsockname later writes the chosen number
    // into endereco, where the connects below need it.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    // A backlog of 0 keeps the queue as short as possible, and nothing here calls accept, so
    // connections stay in it.
    ASSERT_EQ(listen(escuta, 0), 0);
    ASSERT_EQ(getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    std::vector<int> enchimento;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking sockets let connect return at once, even for attempts that cannot complete
        // because the queue is full, so its result is not checked.
        int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
        enchimento.push_back(s);
    }
    // Gives the kernel time to complete the handshakes that fill the queue before the library
    // tries to connect.
    std::this_thread::sleep_for(100ms);
    const std::string porta = std::to_string(ntohs(endereco.sin_port));
    VariavelAmbiente conexao("VELUNE_TIMEOUT_CONEXAO", "0.5");
    std::string r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, ccf("12345678900").slots("127.0.0.1", porta));
    EXPECT_EQ(r, cp1252("99Tempo esgotado tentando conectar ao bureau."));
    // This sentence has 43 characters and fits the reason field, so both kinds of call share the
    // wording.
    r = LigacaoVelune::chama<7>(velune_skt().CancelamentoCheque, {"127.0.0.1", porta, "12345678900", "", "", "12000", "segredo"});
    EXPECT_EQ(r, proto::erro_registro(cp1252("Tempo esgotado tentando conectar ao bureau.")));
    for (int s : enchimento) close(s);
    close(escuta);
}

TEST(BibliotecaTcp, RespostaGrandeDemaisEhRecusada) {
    // More than the 16 MiB a frame may carry, with and without Content-Length. (No simulator
    // fault does this: a small server of the test's own.)
    const std::string enorme(proto::TAMANHO_MAXIMO_QUADRO + 1024, 'x');
    httplib::Server servidor;
    servidor.Post("/velune/consulta", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(enorme, "text/html; charset=windows-1252");
    });
    servidor.Post("/velune/cancelamento-spc", [&](const httplib::Request&, httplib::Response& res) {
        // A chunked answer announces no length, so its excess size shows only as the bytes arrive.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= enorme.size()) {
                sink.done();
                return true;
            }
            // Sends at most 1 MiB per call, and httplib calls again with the new offset: sixteen
            // full pieces, then one of 1024 bytes. A false result from write ends the transfer.
            return sink.write(enorme.data() + offset, std::min<size_t>(1 << 20, enorme.size() - offset));
        });
    });
    // Binding before the thread starts makes the port known to the calls, and a failed bind ends
    // the test while there is no thread to join.
    const int porta = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(porta, 0);
    std::thread servindo([&] { servidor.listen_after_bind(); });
    std::string r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket,
                                             ccf("12345678900").slots("127.0.0.1", std::to_string(porta)));
    EXPECT_EQ(r, cp1252("99A resposta do bureau excede o tamanho máximo aceito."));
    r = LigacaoVelune::chama<7>(velune_skt().CancelamentoSPC,
                                {"127.0.0.1", std::to_string(porta), "12345678900", "", "", "12000", "segredo"});
    EXPECT_EQ(r, proto::erro_registro(cp1252("Resposta do bureau grande demais.")));
    // listen_after_bind returns once the server is stopped, so the join has to come second.
    servidor.stop();
    servindo.join();
}
