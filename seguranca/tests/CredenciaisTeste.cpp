// The on-line credentials: operator code ranges, the LOGIN password check and the dialog.
#include <gtest/gtest.h>

#include "seguranca/EntradaSistema.h"

#include <QCheckBox>
#include <QLineEdit>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "seguranca/TF_USUARIOSENHA.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"

using seguranca::CredenciaisOnLine;
using seguranca::Codigo_operador_valido;
using seguranca::Confere_credenciais;
using seguranca::Solicita_usuario_senha;
using nucleo::TDM_global;

namespace {

// Valid codes run from 11000 to 15999 and from 29000 to 29999. Each limit is tested together with
// its neighbour outside the range, for example 15999 accepted and 16000 refused.
TEST(CodigoOperador, FaixasInclusivas) {
    const std::pair<long long, bool> casos[] = {{10999, false}, {11000, true},  {15999, true},
                                                {16000, false}, {28999, false}, {29000, true},
                                                {29999, true},  {30000, false}, {0, false}};
    for (const auto& [codigo, valido] : casos) EXPECT_EQ(Codigo_operador_valido(codigo), valido) << codigo;
}

class Credenciais : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        // User 12000 has a password and 12001 has NULL; codes such as 13000 and 29999 get no row
        // at all. The case table relies on these three situations.
        amb.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO, SENHA) VALUES (1, '12000', 'FULANO', 'abc')");
        amb.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO, SENHA) VALUES (2, '12001', 'BELTRANO', NULL)");
        amb.conecta(dm.IB_sorvaneconsulta);
        // A recognisable earlier session, used to show that new credentials produce another
        // session and leave this one alone.
        anterior = nucleo::Com_operador_bureau(amb.sessao_de(), "ANTERIOR", "ANTERIOR");
    }
    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
    quiral::RoteiroInstalado roteiro;
    nucleo::Sessao anterior;
};

struct CasoCredenciais {
    const char* usuario;
    const char* senha;
    const char* erro;   // nullptr: accepted
};

// Joins the database fixture to the parameter, so every case runs against freshly inserted LOGIN
// rows.
class CredenciaisCasos : public Credenciais, public ::testing::WithParamInterface<CasoCredenciais> {};

TEST_P(CredenciaisCasos, AceitaOuRecusaComAMensagemCerta) {
    const auto& c = GetParam();
    try {
        const nucleo::Sessao sessao = seguranca::Com_credenciais(dm.IBT_sorvaneconsulta(), anterior, {c.usuario, c.senha});
        // The streamed text is evaluated only when the check fails, and then c.erro is not null.
        EXPECT_EQ(c.erro, nullptr) << "accepted, expected " << c.erro;
        EXPECT_EQ(sessao.bureau.usuario, c.usuario);
        EXPECT_EQ(sessao.bureau.senha, c.senha);
    } catch (const quiral::Erro& e) {
        // ASSERT leaves the test body at once, so an unexpected refusal is reported with its own
        // message and the comparisons below are skipped.
        ASSERT_NE(c.erro, nullptr) << "refused with " << e.what();
        EXPECT_STREQ(e.what(), c.erro);
    }
    EXPECT_EQ(anterior.bureau.usuario, "ANTERIOR") << "the session a screen holds never changes";
}

// The code is judged before the password, so 10999, an empty user and 12a00 all give the invalid
// user message. For 12000 the password is case-sensitive: ABC fails where abc passes. A NULL
// password accepts whatever is typed, and a code in range without a LOGIN row needs only a
// password that is not empty, hence 13000 refused and 29999 accepted.
INSTANTIATE_TEST_SUITE_P(
    Casos, CredenciaisCasos,
    ::testing::Values(CasoCredenciais{"10999", "x", "Usuário inválido."},
                      CasoCredenciais{"30000", "x", "Usuário inválido."},
                      CasoCredenciais{"", "x", "Usuário inválido."},
                      CasoCredenciais{"12a00", "x", "Usuário inválido."},
                      CasoCredenciais{"12000", "", "Senha incorreta."},
                      CasoCredenciais{"12000", "ABC", "Senha incorreta."},
                      CasoCredenciais{"12000", "abc", nullptr},
                      CasoCredenciais{"12001", "qualquer", nullptr},
                      CasoCredenciais{"13000", "", "Consulta permitida somente com usuário e senha."},
                      CasoCredenciais{"29999", "livre", nullptr}));

// Two rows share login 12000, first with abc and then with xyz. Only xyz may pass, which shows
// that the rows are not tried one by one until some password matches.
TEST_F(Credenciais, OUltimoLoginRepetidoEQueVale) {
    amb.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, NOME_USUARIO, SENHA) VALUES (3, '12000', 'OUTRO', 'xyz')");
    // Rows come back in insertion order here: the later row's password is the one compared.
    EXPECT_THROW(Confere_credenciais(dm.IBT_sorvaneconsulta(), {"12000", "abc"}), quiral::Erro);
    EXPECT_NO_THROW(Confere_credenciais(dm.IBT_sorvaneconsulta(), {"12000", "xyz"}));
}

TEST_F(Credenciais, ODialogoFechaQuandoAsDuasCaixasTemValor) {
    // Filled with junk so that the empty user box seen later proves the record was cleared before
    // the dialog opened.
    CredenciaisOnLine tb{"LIXO", "LIXO"};
    QDialog* visto = nullptr;
    QLineEdit::EchoMode eco_inicial{}, eco_desmarcado{};
    // The handler is set up before the call that opens the modal dialog, because that call returns
    // only once the dialog has closed.
    no_proximo_modal([&](QDialog* d) {
        visto = d;
        // d is captured by value because it is a parameter of the handler and the steps may run
        // after the handler returns; the results captured by reference live in the test body.
        em_sequencia({[&, d] {
                          EXPECT_EQ(d->windowTitle(), "Consulta On-Line");
                          EXPECT_TRUE(d->windowFlags().testFlag(Qt::Tool));
                          EXPECT_EQ(filho<QLineEdit>(d, "dbe_usuario")->text(), "") << "record emptied first";
                          eco_inicial = filho<QLineEdit>(d, "dbe_senha")->echoMode();
                          filho<QCheckBox>(d, "cb_oculta")->setChecked(false);
                          eco_desmarcado = filho<QLineEdit>(d, "dbe_senha")->echoMode();
                          // The check box is no Tab stop, so the keyboard goes between the two
                          // text boxes without landing on it.
                          EXPECT_EQ(filho<QCheckBox>(d, "cb_oculta")->focusPolicy() & Qt::TabFocus, 0);
                      },
                      [d] { digita_e_sai(d, "dbe_usuario", "12000"); },
                      [d] { EXPECT_TRUE(d->isVisible()) << "one box filled is not enough"; },
                      [d] { digita_e_sai(d, "dbe_senha", "abc"); }},
                     d);
    });
    Solicita_usuario_senha(dm.IBT_sorvaneconsulta(), true, tb, nullptr);
    // Proves that the handler ran; without a dialog its inner checks would be skipped unnoticed.
    // The pointer is only compared, as the dialog may be gone by now.
    ASSERT_NE(visto, nullptr);
    EXPECT_EQ(eco_inicial, QLineEdit::Password);
    EXPECT_EQ(eco_desmarcado, QLineEdit::Normal);
    EXPECT_EQ(tb.USUARIO, "12000");
    EXPECT_EQ(tb.SENHA, "abc");
}

TEST_F(Credenciais, FecharComEscRecusaAConsulta) {
    CredenciaisOnLine tb;
    // Rejecting at once leaves both values empty, and the empty user is then refused with the same
    // message as in the case table.
    no_proximo_modal([](QDialog* d) { d->reject(); });
    try {
        Solicita_usuario_senha(dm.IBT_sorvaneconsulta(), false, tb, nullptr);
        // Without this line a call that returned normally would let the test pass.
        ADD_FAILURE() << "an empty dialog must refuse";
    } catch (const quiral::Erro& e) {
        EXPECT_STREQ(e.what(), "Usuário inválido.");
    }
}

}  // namespace
