// The engine's common failures reach the operator as a Portuguese sentence saying what to do,
// with the engine's own text after it: real errors provoked on real databases.
#include "db/OrientacaoErro.h"
#include "db/ServicoBanco.h"
#include "db/tests/apoio/BancoTemporario.h"

#include <ibase.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

namespace db {
namespace {

using teste::BancoTemporario;

struct CasoMotor {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nome;
    // Receives a fresh database whose table T holds the single row (1, 'a'). Returning without an
    // exception fails the test.
    std::function<void(BancoTemporario&)> provoca;   // throws the engine's error
    // Address of the constant, followed only when a test runs, so building the table does not read
    // the sentence.
    const char* const* orientacao;
    const char* trecho;                              // part of the engine's own text, kept as detail
};

class ErroDoMotorOrientado : public ::testing::TestWithParam<CasoMotor> {};

TEST_P(ErroDoMotorOrientado, FrasePortuguesaPrimeiroETextoDoMotorDepois) {
    BancoTemporario banco;
    banco.executa("CREATE TABLE T (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(5))");
    banco.executa("INSERT INTO T VALUES (1, 'a')");
    const auto& caso = GetParam();
    try {
        caso.provoca(banco);
        FAIL() << "no error from the engine";
    } catch (const ErroBanco& e) {
        const std::string texto = e.what();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(texto.rfind(*caso.orientacao, 0), 0u) << texto;
        const std::string detalhe = detalhe_do_erro(texto);
        // Rebuilds the whole message from its parts: sentence, blank line, detail. Equality shows
        // that detalhe_do_erro returns everything after the separator and that nothing else is
        // added.
        EXPECT_EQ(texto, std::string(*caso.orientacao) + "\n\n" + detalhe);
        EXPECT_NE(detalhe.find(caso.trecho), std::string::npos) << texto;
    }
}

// The connection lives only during this call. In the cases that use it, the exception expected by
// the test comes out of c.conecta().
void conecta(const std::string& nome) {
    Conexao c;
    c.define_nome(nome);
    c.define_parametros({"user_name=SYSDBA"});
    c.conecta();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ErroDoMotorOrientado,
    ::testing::Values(
        CasoMotor{"BancoInexistente",
                  [](BancoTemporario& b) { conecta((b.pasta() / "nao-existe" / "Dados.gdb").string()); },
                  &orientacao::arquivo_inexistente, "nao-existe/Dados.gdb"},
        CasoMotor{"ArquivoQueNaoEBanco",
                  [](BancoTemporario& b) {
                      const auto arquivo = b.pasta() / "Lixo.gdb";
                      // The stream is a temporary, destroyed at the end of this statement, so the
                      // file is written and closed before conecta tries to open it.
                      std::ofstream(arquivo) << std::string(16384, 'x');
                      conecta(arquivo.string());
                  },
                  &orientacao::nao_e_banco, "Lixo.gdb"},
        CasoMotor{"TextoLongoDemais",
                  [](BancoTemporario& b) {
                      Comando c(b.transacao(), "INSERT INTO T VALUES (2, 'longo demais')");
                      c.executa();
                  },
                  &orientacao::texto_longo, "string right truncation"},
        CasoMotor{"ConflitoEntreDoisAnexos",
                  [](BancoTemporario& b) {
                      // Has to stay uncommitted: this pending change to row 1 is what the update
                      // from the second attachment runs into.
                      Comando minha(b.transacao(), "UPDATE T SET NOME = 'b' WHERE COD = 1");
                      minha.executa();
                      Conexao outra;
                      outra.define_nome(b.arquivo());
                      outra.define_parametros({"user_name=SYSDBA"});
                      outra.conecta();
                      Comando dela(outra.transacao(), "UPDATE T SET NOME = 'c' WHERE COD = 1");
                      dela.executa();
                  },
                  &orientacao::conflito, "conflict"},
        CasoMotor{"ServidorQueRecusa",   // nothing listens on port 1
                  [](BancoTemporario&) { conecta("127.0.0.1/1:/tmp/Dados.gdb"); },
                  &orientacao::sem_comunicacao, "127.0.0.1"},
        CasoMotor{"CopiaEmPastaInexistente",
                  [](BancoTemporario& b) {
                      // Ends this test's own transaction before the service works on the same
                      // file. The folder of the copy does not exist, which is the failure wanted
                      // here.
                      b.transacao().commit();
                      ServicoBanco("", {"SYSDBA", std::nullopt})
                          .backup(b.arquivo(), (b.pasta() / "nao-existe" / "x.gbk").string());
                  },
                  &orientacao::arquivo_copia, "x.gbk"}),
    [](const ::testing::TestParamInfo<CasoMotor>& caso) { return std::string(caso.param.nome); });

// The counterpart of the cases above: an unknown table has no sentence for the operator, so
// detalhe_do_erro gives back the message unchanged.
TEST(ErroDoMotorOrientado, ErroDeComandoFicaComOTextoDoMotor) {
    BancoTemporario banco;
    try {
        Comando c(banco.transacao(), "SELECT * FROM NAO_EXISTE");
        c.executa();
        FAIL();
    } catch (const ErroBanco& e) {
        EXPECT_EQ(detalhe_do_erro(e.what()), e.what());
        EXPECT_NE(std::string(e.what()).find("Table unknown"), std::string::npos) << e.what();
    }
}

// What a test cannot make the engine do here (the tests run as the super-user, whom no file
// refuses, on a disk that is not full): the vectors as the engine builds them.
struct CasoVetor {
    // Tags followed by their values, without the closing isc_arg_end, which the test appends.
    // isc_arg_cstring takes two values, a length and an address, so a reader has to step over
    // three slots there instead of two.
    std::vector<intptr_t> vetor;
    const char* const* orientacao;   // nullptr: none
};

class VetorOrientado : public ::testing::TestWithParam<CasoVetor> {};

TEST_P(VetorOrientado, FraseDoPrimeiroCodigoConhecido) {
    // A copy, because the parameter is const and the vector still needs its terminator: a status
    // vector has no length, and reading stops at isc_arg_end.
    auto vetor = GetParam().vetor;
    vetor.push_back(isc_arg_end);
    const char* esperado = GetParam().orientacao ? *GetParam().orientacao : nullptr;
    // Compares pointers, not characters: the function has to return the very constant, or null
    // when no code has a sentence.
    EXPECT_EQ(orientacao_do_status(vetor.data()), esperado);
}

// Status vectors carry texts as addresses stored in integers. String literals last for the whole
// run, so these stay valid whenever a case is read.
const intptr_t arquivo = reinterpret_cast<intptr_t>("/dados/Dados.gdb");
const intptr_t operacao = reinterpret_cast<intptr_t>("write");

// The first three vectors all start with isc_io_error and get different sentences, so that code
// alone does not decide: ENOSPC goes with the full disk, EACCES with the missing permission and
// EIO with the general file failure.
INSTANTIATE_TEST_SUITE_P(
    Casos, VetorOrientado,
    ::testing::Values(
        CasoVetor{{isc_arg_gds, isc_io_error, isc_arg_string, operacao, isc_arg_string, arquivo, isc_arg_gds,
                   isc_io_write_err, isc_arg_unix, ENOSPC},
                  &orientacao::disco_cheio},
        CasoVetor{{isc_arg_gds, isc_io_error, isc_arg_string, operacao, isc_arg_string, arquivo, isc_arg_gds,
                   isc_io_open_err, isc_arg_unix, EACCES},
                  &orientacao::sem_permissao},
        CasoVetor{{isc_arg_gds, isc_io_error, isc_arg_cstring, 4, operacao, isc_arg_gds, isc_io_read_err,
                   isc_arg_unix, EIO},
                  &orientacao::falha_arquivo},
        CasoVetor{{isc_arg_gds, isc_deadlock, isc_arg_gds, isc_update_conflict}, &orientacao::conflito},
        CasoVetor{{isc_arg_gds, isc_network_error, isc_arg_string, arquivo, isc_arg_gds, isc_net_read_err},
                  &orientacao::sem_comunicacao},
        CasoVetor{{isc_arg_gds, isc_shutdown, isc_arg_string, arquivo}, &orientacao::banco_fechado},
        CasoVetor{{isc_arg_gds, isc_login}, &orientacao::conta_recusada},
        // Only the truncation, not every arithmetic error.
        CasoVetor{{isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation}, &orientacao::texto_longo},
        CasoVetor{{isc_arg_gds, isc_arith_except, isc_arg_gds, isc_exception_integer_divide_by_zero}, nullptr},
        CasoVetor{{isc_arg_gds, isc_dsql_error, isc_arg_number, 5}, nullptr}));

// Service output is plain text with no codes, so the sentence is chosen from the words of the
// line. The closing "Exiting before completion" line names no cause and gets none.
TEST(LinhaDoServicoOrientada, SoAFalhaDeArquivoConhecida) {
    EXPECT_EQ(orientacao_da_linha_servico("gbak: ERROR:cannot open backup file /x/y.gbk"), orientacao::arquivo_copia);
    EXPECT_EQ(orientacao_da_linha_servico("gbak: ERROR:    Exiting before completion due to errors"), nullptr);
}

}  // namespace
}  // namespace db
