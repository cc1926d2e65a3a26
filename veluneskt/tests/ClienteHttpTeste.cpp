// The operator's failure sentences of the TCP path: every libcurl result gets a fixed
// Portuguese sentence, never libcurl's own English.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <set>

#include "veluneskt/ClienteHttp.h"
#include "veluneskt/Cp1252.h"

namespace tcp = velune::tcp;
using velune::protocolo::Operacao;
using tcp::Falha;

namespace {

// motivo() takes the operation as well as the failure, so the loops in these tests cross each
// failure with all five.
constexpr Operacao OPERACOES[] = {Operacao::Consulta, Operacao::RegistroCheque, Operacao::CancelamentoCheque,
                                  Operacao::RegistroSPC, Operacao::CancelamentoSPC};

// Walks the failures by integer value from TempoConexao to Outra, so it relies on Falha being
// contiguous between the two; an enumerator placed outside that range would be skipped. The set
// merges sentences shared by several operations.
std::set<std::string> sentencas_fixas() {
    std::set<std::string> s;
    for (int f = static_cast<int>(Falha::TempoConexao); f <= static_cast<int>(Falha::Outra); ++f)
        for (Operacao op : OPERACOES) {
            auto m = tcp::motivo(static_cast<Falha>(f), op);
            s.insert(m.longo);
            s.insert(m.curto);
        }
    return s;
}

}  // namespace

TEST(ClienteHttp, CadaFalhaTemFraseEmPortuguesQueCabeNoRegistro) {
    for (int f = static_cast<int>(Falha::TempoConexao); f <= static_cast<int>(Falha::Outra); ++f)
        for (Operacao op : OPERACOES) {
            auto m = tcp::motivo(static_cast<Falha>(f), op);
            // The loops run the same lines for many pairs; the trace adds the sentence to a
            // failure message so the pair can be told apart.
            SCOPED_TRACE(m.longo);
            // ASSERT, not EXPECT: back() on an empty string is undefined, so the test must stop
            // here.
            ASSERT_FALSE(m.longo.empty());
            EXPECT_EQ(m.longo.back(), '.');
            EXPECT_EQ(m.curto.back(), '.');
            // Characters 4 to 48 of a registration answer: 45 Windows-1252 bytes.
            EXPECT_LE(velune::para_cp1252(m.curto).size(), 45u) << m.curto;
            // Every character has a Windows-1252 form (nothing turns into '?').
            EXPECT_EQ(velune::de_cp1252(velune::para_cp1252(m.longo)), m.longo);
            EXPECT_EQ(velune::de_cp1252(velune::para_cp1252(m.curto)), m.curto);
        }
    // The loop checks only the shape of the sentences; these two pin exact wording, one long and
    // one short.
    EXPECT_EQ(tcp::motivo(Falha::Cancelada, Operacao::Consulta).longo, "Consulta cancelada pelo operador.");
    EXPECT_EQ(tcp::motivo(Falha::Cancelada, Operacao::RegistroSPC).curto, "Operação cancelada pelo operador.");
}

// Chains classifica() and motivo() for the libcurl codes from 1 to CURL_LAST - 1. Code 0 is
// CURLE_OK, which is no failure.
TEST(ClienteHttp, NenhumCodigoDaLibcurlChegaEmIngles) {
    const auto fixas = sentencas_fixas();
    for (int codigo = 1; codigo < CURL_LAST; ++codigo)
        for (bool enviada : {false, true})
            for (Operacao op : OPERACOES) {
                auto m = tcp::motivo(tcp::classifica(codigo, enviada), op);
                const std::string ingles = curl_easy_strerror(static_cast<CURLcode>(codigo));
                // Membership in the fixed set shows that the sentence was not built from the code;
                // a classification outside the walked range would also show up here.
                EXPECT_TRUE(fixas.count(m.longo)) << codigo;
                // A substring search, so a Portuguese sentence with libcurl's text appended would
                // fail too.
                EXPECT_EQ(m.longo.find(ingles), std::string::npos) << codigo << ": " << m.longo;
                EXPECT_EQ(m.curto.find(ingles), std::string::npos) << codigo << ": " << m.curto;
            }
}

TEST(ClienteHttp, CodigosDaLibcurlPorClasse) {
    // The flag is the second argument of classifica(). The timeout is the one code listed with
    // both values: true gives TempoResposta, false gives TempoConexao.
    struct Caso { CURLcode codigo; bool enviada; Falha falha; };
    const Caso casos[] = {
        {CURLE_OPERATION_TIMEDOUT, true, Falha::TempoResposta},
        {CURLE_OPERATION_TIMEDOUT, false, Falha::TempoConexao},
        {CURLE_COULDNT_CONNECT, false, Falha::Recusada},
        {CURLE_COULDNT_RESOLVE_HOST, false, Falha::EnderecoNaoEncontrado},
        {CURLE_RECV_ERROR, true, Falha::Interrompida},
        {CURLE_PARTIAL_FILE, true, Falha::Interrompida},
        {CURLE_SEND_ERROR, true, Falha::Envio},
        {CURLE_GOT_NOTHING, true, Falha::SemResposta},
        {CURLE_PEER_FAILED_VERIFICATION, false, Falha::Certificado},
        {CURLE_SSL_CACERT_BADFILE, false, Falha::ArquivoCa},
        {CURLE_SSL_CONNECT_ERROR, false, Falha::Tls},
        {CURLE_FILESIZE_EXCEEDED, true, Falha::GrandeDemais},
        {CURLE_WEIRD_SERVER_REPLY, true, Falha::NaoReconhecida},
        {CURLE_OUT_OF_MEMORY, true, Falha::Outra},
        {CURLE_WRITE_ERROR, true, Falha::Outra},
    };
    // Prints the code because all rows fail on this same line.
    for (const auto& c : casos) EXPECT_EQ(tcp::classifica(c.codigo, c.enviada), c.falha) << c.codigo;
    EXPECT_EQ(tcp::motivo(Falha::TempoResposta, Operacao::Consulta).longo,
              "Tempo esgotado aguardando a resposta do bureau.");
    EXPECT_EQ(tcp::motivo(Falha::Recusada, Operacao::Consulta).longo, "O bureau recusou a conexão.");
    EXPECT_EQ(tcp::motivo(Falha::Interrompida, Operacao::Consulta).longo,
              "A conexão com o bureau foi interrompida durante a transferência.");
}
