/*
 * Tests the simulated bureau by giving it encoded requests and checking the status, page text,
 * fault or delay that comes back. The helper consulta builds a consultation from a product, a
 * document and, if wanted, a plate and a label. atende gives the answer's text alone, while
 * responde also tells which fault the rules ask for. Each test creates its own Bureau, so records
 * made in one cannot show up in another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/Bureau.h"
#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

using namespace simulador;
namespace proto = velune::protocolo;

namespace {

// Requests are positional: thirty slots, of which the unset ones stay empty strings.
std::string consulta(Bureau&, const std::string& produto, const std::string& doc, const std::string& placa = "",
                     const std::string& rotulo = "PRODUTO") {
    std::vector<std::string> s(30);
    s[0] = "A";
    s[1] = "HTML";
    s[5] = produto;
    s[6] = velune::para_cp1252(rotulo);
    s[8] = doc;
    s[17] = "1";
    s[21] = placa;
    // Goes with the plate: filled only when one is given.
    s[25] = placa.empty() ? "" : "SP";
    s[28] = "12000";
    s[29] = "segredo";
    return proto::codifica_consulta(s);
}

bool contem(const std::string& texto, const std::string& utf8) {
    // Pages are in CP1252 and the test's literals in UTF-8, where "ç" takes two bytes and not one,
    // so the text is converted before the search.
    return texto.find(velune::para_cp1252(utf8)) != std::string::npos;
}

}  // namespace

TEST(Bureau, PaginaEscapaOQueVemNaRequisicao) {
    Bureau b;
    // The label travels in the request and is shown on the page, which makes it a way to bring
    // markup in.
    std::string r = b.atende(consulta(b, "1", "12345678900", "", "<script>alert(1)</script>"));
    ASSERT_EQ(proto::status_consulta(r), "00");
    EXPECT_EQ(r.find("<script>"), std::string::npos);
    EXPECT_NE(r.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

TEST(Bureau, PessoaEEmpresaTemCadastrosDiferentes) {
    Bureau b;
    // Eleven digits stand for a person and fourteen for a company; the title of the page shows
    // which one the bureau chose.
    EXPECT_TRUE(contem(b.atende(consulta(b, "2", "12345678900")), "Confirmação do nome"));
    EXPECT_TRUE(contem(b.atende(consulta(b, "2", "12345678000190")), "Confirmação da razão social"));
    // Same document, same made-up registry data whatever the product.
    std::string a = b.atende(consulta(b, "5", "12345678900")), c = b.atende(consulta(b, "4", "12345678900"));
    // Cuts out the table row from its label up to the row's end, so the two pages may differ
    // everywhere else.
    auto nome = [](const std::string& p) {
        auto i = p.find("<b>Nome</b>");
        return p.substr(i, p.find("</tr>", i) - i);
    };
    EXPECT_EQ(nome(a), nome(c));
}

TEST(Bureau, RecusasDeConsulta) {
    Bureau b;
    struct Caso { std::string requisicao; const char* status; };
    // 99 answers text that is no request, 20 an unknown or empty product, and 21 a missing search
    // key. Product 8 needs a plate, so a document alone gives 21 and a plate without a document
    // gives 00.
    const Caso casos[] = {
        {"isto não é uma requisição", "99"},
        {consulta(b, "9", "12345678900"), "20"},
        {consulta(b, "", "12345678900"), "20"},
        {consulta(b, "8", "12345678900"), "21"},
        {consulta(b, "1", ""), "21"},
        {consulta(b, "8", "", "ABC1234"), "00"},
    };
    for (const auto& c : casos) EXPECT_EQ(proto::status_consulta(b.atende(c.requisicao)), c.status) << c.requisicao;
}

TEST(Bureau, DocumentosMagicosPedemFalhas) {
    Bureau b;
    struct Caso { std::string doc; Falha falha; };
    // Documents of one repeated digit select the fault. The punctuated "555.555.555-55" must match
    // like its bare digits, and the fourteen-digit form of the 2s works like the eleven-digit one.
    const Caso casos[] = {{"11111111111", Falha::Atraso}, {"22222222222", Falha::Trava}, {"33333333333", Falha::Queda},
                          {"44444444444", Falha::Curta},  {"55555555555", Falha::Lixo},  {"555.555.555-55", Falha::Lixo},
                          {"22222222222222", Falha::Trava}, {"12345678900", Falha::Nenhuma}};
    for (const auto& c : casos) {
        Resposta r = b.responde(consulta(b, "1", c.doc));
        EXPECT_EQ(r.falha, c.falha) << c.doc;
    }
    EXPECT_GT(b.responde(consulta(b, "1", "11111111111")).atraso.count(), 0);
    std::string curta = b.atende(consulta(b, "1", "44444444444"));
    EXPECT_EQ(proto::status_consulta(curta), "00");
    // The status of a cut page still reads 00, so only its length gives it away.
    EXPECT_LT(curta.size(), 2000u);
    std::string lixo = b.atende(consulta(b, "1", "55555555555"));
    EXPECT_EQ(lixo.find('\0'), std::string::npos);
    // With no digit in front, the garbage cannot be read as a numeric status.
    EXPECT_FALSE(isdigit(static_cast<unsigned char>(lixo[0])));
}

TEST(Bureau, ArquivoDeRegras) {
    quiral::bureau::teste::PastaTemporaria pasta;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(pasta.arquivo("regras.txt")) << "# falhas do teste\n12345678900 lixo\n"
                                                  "98765432100 atraso 250\n\n11111111111 nenhuma\n";
    Regras r = Regras::padrao();
    // The file is laid over the default rules: its "nenhuma" cancels the delay of 11111111111,
    // while 22222222222, which it does not name, keeps its fault.
    r.carrega_arquivo(pasta.arquivo("regras.txt"));
    Bureau b(r);
    EXPECT_EQ(b.responde(consulta(b, "1", "12345678900")).falha, Falha::Lixo);
    EXPECT_EQ(b.responde(consulta(b, "1", "98765432100")).atraso, std::chrono::milliseconds(250));
    EXPECT_EQ(b.responde(consulta(b, "1", "11111111111")).falha, Falha::Nenhuma);
    EXPECT_EQ(b.responde(consulta(b, "1", "22222222222")).falha, Falha::Trava);

    // An asterisk in place of a document sets the fault for documents that have no rule of their
    // own.
    std::ofstream(pasta.arquivo("geral.txt")) << "* curta\n";
    Regras g;
    g.carrega_arquivo(pasta.arquivo("geral.txt"));
    EXPECT_EQ(Bureau(g).responde(consulta(b, "1", "12345678900")).falha, Falha::Curta);

    for (const char* ruim : {"123 explode\n", "123 atraso\n", "123 atraso -5\n", "123 lixo demais\n"}) {
        // The bad line comes second, after a comment, so the expected "ruim.txt:2" also proves
        // that comment lines are counted.
        std::ofstream(pasta.arquivo("ruim.txt")) << "# ok\n" << ruim;
        try {
            Regras x;
            x.carrega_arquivo(pasta.arquivo("ruim.txt"));
            ADD_FAILURE() << "aceitou: " << ruim;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("ruim.txt:2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Regras().carrega_arquivo(pasta.arquivo("nao-existe.txt")), std::runtime_error);
}

TEST(Bureau, RegistrosSaoDoObjetoENumeradosEmOrdem) {
    Bureau b, outro;
    std::vector<std::string> a(22);
    a[0] = "F";
    a[3] = "12.345.678/0001-90";
    a[4] = "EMPRESA";
    a[5] = a[16] = a[17] = "01/01/2024";
    a[18] = "100";
    a[19] = "C1";
    a[20] = "29999";
    a[21] = "x";
    std::string req = proto::codifica({proto::Operacao::RegistroSPC, a});
    std::string r1 = b.atende(req), r2 = b.atende(req);
    ASSERT_EQ(proto::status_registro(r1), "000") << r1;
    EXPECT_EQ(r1.size(), r2.size());
    // Both texts have the same length and differ in the protocol number, so comparing them as
    // strings orders them as numbers.
    EXPECT_LT(r1, r2);  // protocol numbers grow
    // The part before the protocol takes 48 characters, and a new bureau starts numbering at
    // 100001.
    EXPECT_EQ(r1.substr(48), " Protocolo 100001");
    // Registered as 12.345.678/0001-90 and found by digits alone, so punctuation plays no part in
    // the lookup.
    EXPECT_EQ(b.registros_de("12345678000190").size(), 2u);
    EXPECT_TRUE(outro.registros_de("12345678000190").empty());
    // The records also change later consultations: the page for this company now carries the
    // warning.
    EXPECT_TRUE(contem(b.atende(consulta(b, "4", "12345678000190")), "ATENÇÃO !!!"));
}

TEST(Bureau, FalhaRecusaNegaRegistrosMasAtendeConsultas) {
    Bureau b(Regras::padrao());
    std::vector<std::string> cancela{"127.0.0.1", "80", "66666666666", "", "", "11001", "s"};
    const std::string r = b.atende(proto::codifica({proto::Operacao::CancelamentoCheque, cancela}));
    EXPECT_EQ(proto::status_registro(r), "210");
    EXPECT_TRUE(contem(r, "Documento impedido de registro pelo bureau")) << r;
    // The refusal is an ordinary answer with status 210, so no fault is reported to whoever
    // delivers it.
    EXPECT_EQ(b.responde(proto::codifica({proto::Operacao::CancelamentoCheque, cancela})).falha, Falha::Nenhuma);
    // The same document can still be consulted; the rule touches only registration requests.
    EXPECT_EQ(proto::status_consulta(b.atende(consulta(b, "1", "66666666666"))), "00");
}
