// The sign-on dialog driven through its boxes: failures, cancelled users, first password,
// undecodable stored passwords.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "seguranca/codec/CodecSenha.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "seguranca/EntradaSistema.h"
#include "seguranca/TF_ACESSO.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"

using seguranca::TF_ACESSO;
using nucleo::TDM_global;

using quiral::TipoCaixa;

namespace {

const QString ERRO = quiral::titulo_erro_padrao;   // caption of the standard error box
const QString ATENCAO = quiral::titulo_atencao;

// Each test gives entra() a list of steps and then inspects the dialog that was run. The boxes
// expected on the way are queued in roteiro beforehand, and confere_roteiro() fails if one of them
// did not appear. User 20, MARIA, with profile 7 and password SENHA1, is there in each test.
class Acesso : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget, and the dialog is created
        // later, inside entra().
        garante_aplicacao();
        amb.cria_perfil(7, "CAIXA");
        amb.cria_usuario(20, 7, "MARIA", std::string("SENHA1"));
        amb.conecta(dm.IB_sorvaneconsulta);
    }

    // Runs the dialog with the steps; returns whether the user was signed on.
    bool entra(std::vector<std::function<void()>> passos) {
        // The dialog is kept in the fixture, so its result, failure count and typed name can be
        // read after it has closed. Another call would replace it.
        acesso = std::make_unique<TF_ACESSO>(dm.IBT_sorvaneconsulta(), AmbienteZelvo::CHAVE,
                                             QString::fromStdString(amb.pasta().string() + "/Imagem/"));
        executa_dialogo(*acesso, std::move(passos));
        return acesso->operador().has_value();
    }
    // The step looks up acesso when it runs, not when it is made: the list is built before entra()
    // creates the dialog. The name is captured by copy because the parameter is gone by then.
    std::function<void()> usuario(const QString& nome) {
        return [this, nome] { digita_e_sai(acesso.get(), "ed_usuario", nome); };
    }
    std::function<void()> senha(const QString& texto) {
        return [this, texto] { digita_e_sai(acesso.get(), "ed_senha", texto); };
    }
    // Needed as the last step wherever the dialog would otherwise stay open, for example after
    // fewer than three failures.
    std::function<void()> esc() {
        return [this] { acesso->reject(); };
    }
    void confere_roteiro() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }

    // The order of these members matters. dm is built on the folder of amb, so amb comes first;
    // acesso comes last and is destroyed first, before the dm whose transaction it was given.
    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
    quiral::RoteiroInstalado roteiro;
    std::unique_ptr<TF_ACESSO> acesso;
};

// The layout widens the designed 520 pixels to fit the texts; the centre is taken afterwards.
TEST_F(Acesso, CentradoNaTelaDepoisDoLayout) {
    QRect janela, tela;
    entra({[&] {
               // Measured while the dialog is shown, since the layout has settled its size by
               // then.
               janela = acesso->frameGeometry();
               tela = acesso->screen()->geometry();
           },
           esc()});
    ASSERT_TRUE(tela.isValid());
    // The distance adds both axes, so two pixels leave room for one pixel of integer rounding in
    // each direction.
    EXPECT_LE((janela.center() - tela.center()).manhattanLength(), 2)
        << "window centre " << janela.center().x() << "," << janela.center().y() << ", screen centre "
        << tela.center().x() << "," << tela.center().y();
}

// Nothing is queued in roteiro: a correct sign-on shows no box and counts no failure.
TEST_F(Acesso, SenhaCertaEntraEDaOsCodigosDoUsuario) {
    EXPECT_TRUE(entra({usuario("MARIA"), senha("SENHA1")}));
    EXPECT_EQ(acesso->regras().falhas(), 0);
    EXPECT_EQ(acesso->result(), QDialog::Accepted);
    ASSERT_TRUE(acesso->operador());
    EXPECT_EQ(acesso->operador()->cod_usuario, 20);
    EXPECT_EQ(acesso->operador()->cod_perfil, 7);
    confere_roteiro();
}

// The name is typed in small letters and still finds MARIA, because the box holds it in capitals.
TEST_F(Acesso, OUsuarioEDigitadoEmMaiusculas) {
    EXPECT_TRUE(entra({usuario("maria"), senha("SENHA1")}));
    EXPECT_EQ(acesso->nome_digitado(), "MARIA");
}

// One scripted sign-on that must end in refusal. The messages are listed in the order they appear,
// one for each counted failure, so an accepted name adds a step but no message. nome becomes part
// of the test's name, where only letters, digits and underscores belong.
struct CasoFalhas {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> passos;   // box, text
    std::vector<const char*> mensagens;
};

// Acesso already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AcessoFalhas : public Acesso, public ::testing::WithParamInterface<CasoFalhas> {};

TEST_P(AcessoFalhas, ATerceiraFalhaDeQualquerTipoFechaODialogo) {
    std::vector<std::function<void()>> passos;
    for (const auto& [caixa, texto] : GetParam().passos)
        passos.push_back(std::string(caixa) == "ed_usuario" ? usuario(texto) : senha(texto));
    for (const char* m : GetParam().mensagens) roteiro->espera(TipoCaixa::Erro, ERRO, m);

    // No esc() is added: the third failure itself has to close the dialog.
    EXPECT_FALSE(entra(passos));
    EXPECT_EQ(acesso->regras().falhas(), 3);
    EXPECT_FALSE(acesso->isVisible());
    confere_roteiro();
}

// Unknown names and wrong passwords share one counter. In the second case JOAO makes 1, MARIA is
// accepted without a message, SENHA2 makes 2 and "senha1" makes 3. That last one also shows that
// small letters do not match the stored SENHA1.
INSTANTIATE_TEST_SUITE_P(
    Sequencias, AcessoFalhas,
    ::testing::Values(
        CasoFalhas{"TresNomesDesconhecidos",
                   {{"ed_usuario", "JOAO"}, {"ed_usuario", "PEDRO"}, {"ed_usuario", "ANA"}},
                   {"Usuário não cadastrado.", "Usuário não cadastrado.", "Usuário não cadastrado."}},
        CasoFalhas{"UmNomeEDuasSenhas",
                   {{"ed_usuario", "JOAO"}, {"ed_usuario", "MARIA"}, {"ed_senha", "SENHA2"}, {"ed_senha", "senha1"}},
                   {"Usuário não cadastrado.", "Senha não confere.", "Senha não confere."}},
        CasoFalhas{"SenhaSemUsuarioContaComoFalha",
                   {{"ed_senha", "QUALQUER"}, {"ed_usuario", "JOAO"}, {"ed_senha", "OUTRA"}},
                   {"Senha não confere.", "Usuário não cadastrado.", "Senha não confere."}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Acesso, DuasFalhasDeixamODialogoAbertoComOFocoNaCaixa) {
    roteiro->espera(TipoCaixa::Erro, ERRO, "Usuário não cadastrado.");
    roteiro->espera(TipoCaixa::Erro, ERRO, "Senha não confere.");
    bool aberto = false;
    // JOAO is failure 1 and ERRADA is failure 2; the accepted MARIA between them does not set the
    // count back. The step after them records whether the dialog is still up, and esc() then ends
    // it.
    EXPECT_FALSE(entra({usuario("JOAO"), usuario("MARIA"), senha("ERRADA"),
                        [&] { aberto = acesso->isVisible(); }, esc()}));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(acesso->regras().falhas(), 2);
    confere_roteiro();
}

// A refused password leaves the box empty with the focus in it: typed again, it is not
// appended to what was refused.
TEST_F(Acesso, SenhaRecusadaEApagadaEADigitadaDeNovoEntra) {
    roteiro->espera(TipoCaixa::Erro, ERRO, "Senha não confere.");
    // The starting value differs from the expected empty text, so a step that never ran cannot
    // pass for a cleared box.
    QString depois_da_recusa = "?";
    bool focada = false;
    EXPECT_TRUE(entra({usuario("MARIA"), senha("ERRADA"),
                       [&] {
                           auto* caixa = filho<QLineEdit>(acesso.get(), "ed_senha");
                           depois_da_recusa = caixa->text();
                           focada = acesso->focusWidget() == caixa;
                           // If the refused text were still there, the box would now hold
                           // "ERRADASENHA1" and the sign-on would fail.
                           QTest::keyClicks(caixa, "SENHA1");   // as a person would: no clearing first
                           sai(caixa);
                       }}));
    EXPECT_EQ(depois_da_recusa, "");
    EXPECT_TRUE(focada);
    // A successful sign-on does not erase the earlier failure from the count.
    EXPECT_EQ(acesso->regras().falhas(), 1);
    confere_roteiro();
}

TEST_F(Acesso, CanceladoSemSenhaERecusadoSemPedirSenhaNova) {
    // The user has no password and carries the cancelled flag "T". The cancellation must be found
    // before the first-access path, which would ask for a new password.
    amb.cria_usuario(21, 7, "JOSE", std::nullopt, "T");
    roteiro->espera(TipoCaixa::Aviso, ATENCAO, "Usuário está cancelado.");
    // The list ends with the name because the warning itself closes the dialog.
    EXPECT_FALSE(entra({usuario("JOSE")}));
    EXPECT_EQ(acesso->regras().falhas(), 0) << "a cancelled user is not a counted failure";
    confere_roteiro();
    EXPECT_EQ(amb.senha_gravada("JOSE"), "");
}

TEST_F(Acesso, CanceladoComSenhaCertaERecusado) {
    // The password typed below is the right one, so only the flag can be the reason for the
    // refusal.
    amb.cria_usuario(21, 7, "JOSE", std::string("ABC"), "T");
    roteiro->espera(TipoCaixa::Aviso, ATENCAO, "Usuário está cancelado.");
    EXPECT_FALSE(entra({usuario("JOSE"), senha("ABC")}));
    EXPECT_FALSE(acesso->isVisible());
    confere_roteiro();
}

TEST_F(Acesso, PrimeiroAcessoCadastraASenhaEmMaiusculasEEntra) {
    amb.cria_usuario(22, 7, "NOVO", std::nullopt, "F");
    // The boxes are queued in the order they must come: the first-access notice, then the mismatch
    // caused by "ABC" against "abc".
    roteiro->espera(TipoCaixa::Alerta, ATENCAO, "Usuário acessando pela primeira vez. Cadastre sua senha.");
    roteiro->espera(TipoCaixa::Erro, ERRO, "Confirmação não confere.");
    QString depois_da_recusa;
    // After the name, the steps work on dialogo_ativo(), because the first-password dialog is then
    // on top of the sign-on dialog held in acesso.
    const bool entrou = entra({
        usuario("NOVO"),
        // The first box turns "abc" into "ABC"; the confirmation keeps the small letters.
        [] { digita_e_sai(dialogo_ativo(), "ed_senha", "abc"); },
        [] { digita_e_sai(dialogo_ativo(), "ed_confirma", "abc"); },
        [&] {
            // The bar joins the two texts, so a lone "|" means that both are empty, and it differs
            // from the empty string the variable starts with.
            depois_da_recusa = filho<QLineEdit>(dialogo_ativo(), "ed_senha")->text() + "|" +
                               filho<QLineEdit>(dialogo_ativo(), "ed_confirma")->text();
            digita_e_sai(dialogo_ativo(), "ed_senha", "abc");
        },
        [] { digita_e_sai(dialogo_ativo(), "ed_confirma", "ABC"); },
    });
    EXPECT_TRUE(entrou);
    EXPECT_EQ(depois_da_recusa, "|") << "both boxes are cleared on a mismatch";
    const std::string gravada = amb.senha_gravada("NOVO");   // read through another attachment
    // The stored value must be the encoding of the capitals, not of the "abc" that was typed.
    EXPECT_EQ(gravada, seguranca::codifica_senha("ABC", AmbienteZelvo::CHAVE));
    EXPECT_EQ(gravada.size(), 11u);
    confere_roteiro();
}

// The first password cannot be blanks only: refused, both boxes cleared, then a real one goes in.
TEST_F(Acesso, PrimeiroAcessoRecusaSenhaSoDeEspacos) {
    amb.cria_usuario(22, 7, "NOVO", std::nullopt, "F");
    roteiro->espera(TipoCaixa::Alerta, ATENCAO, "Usuário acessando pela primeira vez. Cadastre sua senha.");
    // Both boxes receive the same three spaces, so the confirmation matches and the refusal can
    // only come from the rule against blanks.
    roteiro->espera(TipoCaixa::Erro, ERRO, "A senha não pode ser formada só por espaços.");
    QString depois_da_recusa;
    const bool entrou = entra({
        usuario("NOVO"),
        [] { digita_e_sai(dialogo_ativo(), "ed_senha", "   "); },
        [] { digita_e_sai(dialogo_ativo(), "ed_confirma", "   "); },
        [&] {
            depois_da_recusa = filho<QLineEdit>(dialogo_ativo(), "ed_senha")->text() + "|" +
                               filho<QLineEdit>(dialogo_ativo(), "ed_confirma")->text();
            digita_e_sai(dialogo_ativo(), "ed_senha", "ABC");
        },
        [] { digita_e_sai(dialogo_ativo(), "ed_confirma", "ABC"); },
    });
    EXPECT_TRUE(entrou);
    EXPECT_EQ(depois_da_recusa, "|");
    EXPECT_EQ(amb.senha_gravada("NOVO"), seguranca::codifica_senha("ABC", AmbienteZelvo::CHAVE));
}

// The first-password dialog tells a new user, before any refusal, that the confirmation and
// every later sign-on are typed in capitals.
TEST_F(Acesso, PrimeiroAcessoDizQueAConfirmacaoEEmMaiusculas) {
    amb.cria_usuario(22, 7, "NOVO", std::nullopt);
    roteiro->espera(TipoCaixa::Alerta, ATENCAO, "Usuário acessando pela primeira vez. Cadastre sua senha.");
    QString dica, dica_confirmacao;
    bool visivel = false;
    // The two starting heights make the comparison below fail unless the step measures a real
    // label: 0 is not at least -1 plus a visible label, so visivel is checked as well.
    int altura = 0, altura_do_texto = -1;
    entra({usuario("NOVO"), [&] {
               QDialog* novasenha = dialogo_ativo();
               auto* rotulo = filho<QLabel>(novasenha, "lb_maiusculas");
               // If the label is missing, visivel stays false and the test fails at its checks
               // instead of dereferencing null.
               if (rotulo) {
                   dica = rotulo->text();
                   visivel = rotulo->isVisible();
                   altura = rotulo->height();
                   // The height the wrapped text needs at the label's present width. It is read
                   // now because the label belongs to a dialog that is about to close.
                   altura_do_texto = rotulo->heightForWidth(rotulo->width());
               }
               dica_confirmacao = filho<QLineEdit>(novasenha, "ed_confirma")->toolTip();
               novasenha->reject();
           }});
    EXPECT_TRUE(visivel);
    // The whole wrapped hint shows: none of its lines is cut at the dialog's bottom.
    EXPECT_GE(altura, altura_do_texto);
    EXPECT_TRUE(dica.contains(QStringLiteral("maiúsculas")) && dica.contains(QStringLiteral("confirmação")))
        << dica.toStdString();
    EXPECT_TRUE(dica_confirmacao.contains(QStringLiteral("maiúsculas"))) << dica_confirmacao.toStdString();
    confere_roteiro();
}

TEST_F(Acesso, PrimeiroAcessoAbandonadoNaoGravaNemEntra) {
    amb.cria_usuario(22, 7, "NOVO", std::nullopt);
    roteiro->espera(TipoCaixa::Alerta, ATENCAO, "Usuário acessando pela primeira vez. Cadastre sua senha.");
    // Rejecting the inner dialog is the last step; the sign-on dialog must then close by itself,
    // with nobody signed on and no password stored.
    EXPECT_FALSE(entra({usuario("NOVO"), [] { dialogo_ativo()->reject(); }}));
    EXPECT_EQ(amb.senha_gravada("NOVO"), "");
    EXPECT_FALSE(acesso->isVisible()) << "the sign-on closes after the first-password dialog";
}

// The parameter pairs the text put into USUARIO.SENHA with the message expected when the sign-on
// tries to decode it.
class AcessoSenhaInvalida : public Acesso,
                            public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(AcessoSenhaInvalida, ParaComAMensagemDaCifraSemContarFalha) {
    // Written straight into the column, past codifica_senha, since the encoder is not expected to
    // produce such values. The text goes between quotes as it is, so a parameter must not contain
    // a quote.
    amb.executa(std::string("UPDATE USUARIO SET SENHA = '") + GetParam().first + "' WHERE NOME = 'MARIA'");
    roteiro->espera(TipoCaixa::Erro, ERRO, GetParam().second);
    bool aberto = false;
    // The typed password is MARIA's usual one; the fault lies in the stored text. The dialog stays
    // open with no failure counted, so esc() is needed to end it.
    EXPECT_FALSE(entra({usuario("MARIA"), senha("SENHA1"), [&] { aberto = acesso->isVisible(); }, esc()}));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(acesso->regras().falhas(), 0);
    confere_roteiro();
}

// The first value contains "$", which is outside the Base64 alphabet. The second has only valid
// characters, but four of them decode to three bytes, less than one eight-byte Blowfish block.
INSTANTIATE_TEST_SUITE_P(
    Codificacoes, AcessoSenhaInvalida,
    ::testing::Values(std::make_pair("ab$defghijk", "Blowfish: Error converting from Base64 - invalid character"),
                      std::make_pair("abcd", "Blowfish: Input not valid - too short")));

TEST_F(Acesso, ASessaoAbertaTrazAsDatasDeVersaoDoParam) {
    // The four dates all differ, so a field filled from the wrong column would be noticed.
    amb.executa("UPDATE PARAM SET DT_APLICATIVO1 = DATE '2009-03-25', DT_APLICATIVO2 = DATE '2009-03-26', "
                "DT_DLL = DATE '2008-01-02', DT_IMAGEM = DATE '2007-05-06'");
    const nucleo::Sessao sessao = seguranca::Abre_sessao(dm.IBT_sorvaneconsulta(), {20, 7}, amb.pasta().string());
    EXPECT_EQ(sessao.param.DT_APLICATIVO1, (db::Data{2009, 3, 25}));
    EXPECT_EQ(sessao.param.DT_APLICATIVO2, (db::Data{2009, 3, 26}));
    EXPECT_EQ(sessao.param.DT_DLL, (db::Data{2008, 1, 2}));
    EXPECT_EQ(sessao.param.DT_IMAGEM, (db::Data{2007, 5, 6}));
}

TEST_F(Acesso, JanelaSemBordaBrancaComOsTextosFixos) {
    // The window's flags, title and password masking are checked while it is open. The labels are
    // read after it has closed, which works because acesso still owns the dialog.
    entra({[this] {
               EXPECT_TRUE(acesso->windowFlags() & Qt::FramelessWindowHint);
               EXPECT_EQ(acesso->windowTitle(), "Acesso");
               EXPECT_EQ(filho<QLineEdit>(acesso.get(), "ed_senha")->echoMode(), QLineEdit::Password);
           },
           esc()});
    auto* titulo = filho<QLabel>(acesso.get(), "lb_titulo");
    auto* atualizado = filho<QLabel>(acesso.get(), "lb_atualizado");
    // Stops the test before the lines below use a label that was not found.
    ASSERT_TRUE(titulo && atualizado);
    EXPECT_EQ(titulo->text(), "SISTEMA GESTOR DE CRÉDITO");
    EXPECT_EQ(atualizado->text(), "Atualizado em 25/03/2009");
}

}  // namespace
