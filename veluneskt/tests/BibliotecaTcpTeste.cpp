// libVeluneSkt.so as Zelvo binds it, against the real simulator process on loopback.
#include <gtest/gtest.h>

#include <httplib.h>

#include "ApoioBureau.h"
#include "Bureau.h"
#include "Cp1252.h"
#include "LigacaoVelune.h"
#include "Protocolo.h"

using quiral::bureau::LigacaoVelune;
using namespace quiral::bureau::teste;
namespace proto = velune::protocolo;

namespace {

const std::string ATENCAO = velune::para_cp1252("ATENÇÃO !!!");

LigacaoVelune& velune_skt() {
    static LigacaoVelune ligacao(biblioteca_velune());
    return ligacao;
}

bool contem(const std::string& texto, const std::string& trecho_utf8) {
    return texto.find(velune::para_cp1252(trecho_utf8)) != std::string::npos;
}

struct Consulta {
    std::string produto, rotulo, documento, ddd, telefone, placa, uf;
    std::string login = "12000", senha = "segredo";
    std::vector<std::string> slots(const ProcessoSimulador& s) const { return slots(s.host(), s.porta()); }
    std::vector<std::string> slots(const std::string& host, const std::string& porta) const {
        std::vector<std::string> v(30);
        v[0] = "A";
        v[1] = "HTML";
        v[3] = host;
        v[4] = porta;
        v[5] = produto;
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

std::vector<std::string> cancelamento(const ProcessoSimulador& s, const std::string& doc) {
    return {s.host(), s.porta(), doc, "", "", "12000", "segredo"};
}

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

std::map<std::string, long> estado(const ProcessoSimulador& s) {
    httplib::Client cliente(s.host(), std::stoi(s.porta()));
    auto r = cliente.Get("/velune/estado");
    std::map<std::string, long> v;
    if (!r) return v;
    std::istringstream linhas(r->body);
    std::string l;
    while (std::getline(linhas, l)) {
        auto igual = l.find('=');
        if (igual != std::string::npos) v[l.substr(0, igual)] = std::stol(l.substr(igual + 1));
    }
    return v;
}

}  // namespace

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
        EXPECT_GT(r.size(), 2000u) << caso.c.rotulo;
        EXPECT_TRUE(contem(r, caso.secao)) << caso.c.rotulo;
        EXPECT_TRUE(contem(r, caso.c.rotulo)) << "query echoed: " << caso.c.rotulo;
        EXPECT_EQ(r, consulta(sim, caso.c)) << "deterministic: " << caso.c.rotulo;
    }
}

TEST(BibliotecaTcp, RestricaoSegueOUltimoDigitoDoDocumento) {
    ProcessoSimulador sim;
    struct Caso { const char* documento; bool restricao; };
    for (const Caso& c : {Caso{"12345678900", false}, Caso{"12345678909", true}, Caso{"12345678000190", false},
                          Caso{"12345678000191", true}}) {
        std::string r = consulta(sim, ccf(c.documento));
        ASSERT_EQ(proto::status_consulta(r), "00");
        EXPECT_EQ(r.find(ATENCAO) != std::string::npos, c.restricao) << c.documento;
        EXPECT_EQ(contem(r, "nada consta"), !c.restricao) << c.documento;
    }
}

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
        EXPECT_NE(r.find("<html>"), std::string::npos);
        if (std::string(c.status) != "00") EXPECT_TRUE(contem(r, "Consulta não realizada")) << c.login;
    }
}

TEST(BibliotecaTcp, RegistroECancelamentoDeChequeSaoLembrados) {
    ProcessoSimulador sim;
    const std::string doc = "12345678900";  // even: nothing on record before
    auto& v = velune_skt();
    EXPECT_EQ(consulta(sim, ccf(doc)).find(ATENCAO), std::string::npos);

    std::string r = LigacaoVelune::chama<26>(v.RegistroCheque, registro_cheque(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "000") << r;
    std::string pagina = consulta(sim, {"2", "CH + CONFIRMEI", doc});
    EXPECT_NE(pagina.find(ATENCAO), std::string::npos);
    EXPECT_NE(pagina.find("CHEQUE 000123"), std::string::npos);

    r = LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "000") << r;
    r = LigacaoVelune::chama<7>(v.CancelamentoCheque, cancelamento(sim, doc));
    EXPECT_EQ(proto::status_registro(r), "301");
    EXPECT_EQ(proto::motivo_registro(r), "Documento sem registro de cheque ativo");
    EXPECT_EQ(consulta(sim, ccf(doc)).find(ATENCAO), std::string::npos);
}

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
        VariavelAmbiente ca("VELUNE_CA", outra.arquivo("ca.pem"));
        std::string r = consulta(sim, ccf("12345678900"));
        EXPECT_EQ(proto::status_consulta(r), "99");
        EXPECT_TRUE(contem(r, "certificado não confere")) << r;
    }
    {
        VariavelAmbiente sem("VELUNE_CA", "");
        std::string r = consulta(sim, ccf("12345678900"));  // plain HTTP to a TLS port
        EXPECT_EQ(proto::status_consulta(r), "99") << r.substr(0, 200);
    }
}

TEST(BibliotecaTcp, BureauTravadoEsgotaOTempoEmVezDePrender) {
    ProcessoSimulador sim;
    VariavelAmbiente resposta("VELUNE_TIMEOUT_RESPOSTA", "0.3");
    std::string r = consulta(sim, ccf("22222222222"));
    EXPECT_EQ(proto::status_consulta(r), "99");
    EXPECT_TRUE(contem(r, "Falha de comunicação com o bureau: tempo esgotado")) << r;
    r = LigacaoVelune::chama<26>(velune_skt().RegistroCheque, registro_cheque(sim, "22222222222"));
    EXPECT_EQ(proto::status_registro(r), "999");
    EXPECT_EQ(velune::de_cp1252(proto::motivo_registro(r)), "Falha de comunicação: tempo esgotado");
    // The link recovers for the next consultation.
    EXPECT_EQ(proto::status_consulta(consulta(sim, ccf("12345678900"))), "00");
}

TEST(BibliotecaTcp, RespostasQuebradas) {
    ProcessoSimulador sim;
    std::string caiu = consulta(sim, ccf("33333333333"));
    EXPECT_EQ(proto::status_consulta(caiu), "99");
    EXPECT_TRUE(contem(caiu, "resposta interrompida")) << caiu;

    std::string curta = consulta(sim, ccf("44444444444"));
    EXPECT_EQ(proto::status_consulta(curta), "00");
    EXPECT_LT(curta.size(), 2000u);

    // Garbage passes through byte for byte: it is the caller's to judge.
    Consulta lixo = ccf("55555555555");
    std::string recebido = consulta(sim, lixo);
    simulador::Bureau bureau;
    EXPECT_EQ(recebido, bureau.atende(proto::codifica_consulta(lixo.slots(sim))));
    EXPECT_NE(proto::status_consulta(recebido), "00");
}

TEST(BibliotecaTcp, BureauForaDoArOuEnderecoInvalido) {
    std::string porta;
    {
        ProcessoSimulador sim;
        porta = sim.porta();
    }  // stopped: nothing listens on that port now
    std::string r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, ccf("12345678900").slots("127.0.0.1", porta));
    EXPECT_EQ(proto::status_consulta(r), "99");
    EXPECT_TRUE(contem(r, "conexão recusada")) << r;

    // Nothing taken from the settings may change what the URL means.
    const std::pair<std::string, std::string> invalidos[] = {
        {"127.0.0.1/x?", "80"}, {"user@host", "80"}, {"127.0.0.1", "0"}, {"127.0.0.1", "http"}, {"", "80"},
        {"127.0.0.1", "70000"}, {"host#frag", "80"}};
    for (const auto& [host, p] : invalidos) {
        r = LigacaoVelune::chama<30>(velune_skt().ConsultaSocket, ccf("12345678900").slots(host, p));
        EXPECT_TRUE(contem(r, "99Falha de comunicação com o bureau: endereço do bureau inválido")) << host << ":" << p;
        r = LigacaoVelune::chama<7>(velune_skt().CancelamentoSPC, {host, p, "12345678900", "", "", "12000", "segredo"});
        EXPECT_EQ(proto::status_registro(r), "999") << host;
    }
}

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
