// "Alteração de Senha": the current password found by its encoded text, the two refusals and
// the stored, committed change.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "seguranca/codec/CodecSenha.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "seguranca/TF_ALTSENHA.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"

using seguranca::TF_ALTSENHA;
using nucleo::TDM_global;

using quiral::TipoCaixa;

namespace {

// Each test starts from one profile and one user, MARIA with password VELHA, and a fresh dialog on
// the same database and key. The rows are written before dm connects to them.
class AltSenha : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        amb.cria_perfil(7, "CAIXA");
        amb.cria_usuario(20, 7, "MARIA", std::string("VELHA"));
        amb.conecta(dm.IB_sorvaneconsulta);
        dialogo = std::make_unique<TF_ALTSENHA>(dm.IBT_sorvaneconsulta(), AmbienteZelvo::CHAVE);
    }
    std::function<void()> caixa(const char* nome, const QString& texto) {
        // The dialog is looked up when the step runs, not when it is built. nome is kept as a bare
        // pointer, so pass literals that outlive the step.
        return [this, nome, texto] { digita_e_sai(dialogo.get(), nome, texto); };
    }
    QString texto(const char* nome) { return filho<QLineEdit>(dialogo.get(), nome)->text(); }
    // The steps fill the boxes in screen order and press no button: leaving ed_confirma last is
    // what makes the dialog decide.
    std::vector<std::function<void()>> preenche(const QString& usuario, const QString& atual,
                                                const QString& nova, const QString& confirma) {
        return {caixa("ed_usuario", usuario), caixa("ed_senha_atual", atual), caixa("ed_senha", nova),
                caixa("ed_confirma", confirma)};
    }

    AmbienteZelvo amb;
    TDM_global dm{amb.pasta().string()};
    quiral::RoteiroInstalado roteiro;
    // Declared last so that it is destroyed first, while the transaction it was built on still
    // exists in dm.
    std::unique_ptr<TF_ALTSENHA> dialogo;
};

// Case matters here: the user typed as maria is found as MARIA, and nova1 confirmed by NOVA1 is
// stored as the encoded NOVA1. No message box may appear on success.
TEST_F(AltSenha, TrocaAsenhaEGravaNaHora) {
    auto passos = preenche("maria", "VELHA", "nova1", "NOVA1");
    EXPECT_EQ(executa_dialogo(*dialogo, passos), QDialog::Accepted);
    EXPECT_EQ(amb.senha_gravada("MARIA"), seguranca::codifica_senha("NOVA1", AmbienteZelvo::CHAVE));
    EXPECT_TRUE(roteiro->caixas().empty());
}

TEST_F(AltSenha, SenhaAtualErradaLimpaUsuarioESenhaAtual) {
    // The box must be expected before the dialog runs; cumprido() later proves that it was shown.
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, "Usuário e/ou senha não conferem.");
    QString depois;
    // Only the case of the current password is wrong: velha does not match the stored VELHA.
    auto passos = preenche("MARIA", "velha", "NOVA1", "NOVA1");
    // A refusal leaves the dialog open, so a fifth step reads the boxes and then rejects it;
    // without the reject the modal run would not end.
    passos.push_back([&] {
        depois = texto("ed_usuario") + "|" + texto("ed_senha_atual") + "|" + texto("ed_senha");
        dialogo->reject();
    });
    executa_dialogo(*dialogo, passos);
    // User and current password are emptied, while the new password stays as NOVA1.
    EXPECT_EQ(depois, "||NOVA1");
    EXPECT_EQ(amb.senha_gravada("MARIA"), seguranca::codifica_senha("VELHA", AmbienteZelvo::CHAVE));
    EXPECT_TRUE(roteiro->cumprido());
}

TEST_F(AltSenha, ConfirmacaoDiferenteLimpaANovaEASuaConfirmacao) {
    roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, "Confirmação da nova senha não confere.");
    QString depois;
    // The confirmation is compared as typed with the upper-case new password, so nova1 against
    // nova1 is refused although both were typed alike.
    auto passos = preenche("MARIA", "VELHA", "nova1", "nova1");
    passos.push_back([&] {
        depois = texto("ed_usuario") + "|" + texto("ed_senha_atual") + "|" + texto("ed_senha") + "|" +
                 texto("ed_confirma");
        dialogo->reject();
    });
    executa_dialogo(*dialogo, passos);
    EXPECT_EQ(depois, "MARIA|VELHA||");
    EXPECT_TRUE(roteiro->cumprido());
}

// A new password of blanks only is refused like a mismatch (both boxes cleared), whatever the
// blanks; the old password stays.
TEST_F(AltSenha, SenhaNovaSoDeEspacosERecusada) {
    for (const QString& brancos : {QStringLiteral(" "), QStringLiteral("     ")}) {
        roteiro->espera(TipoCaixa::Erro, quiral::titulo_erro_padrao, "A senha não pode ser formada só por espaços.");
        QString depois;
        auto passos = preenche("MARIA", "VELHA", brancos, brancos);
        passos.push_back([&] {
            depois = texto("ed_usuario") + "|" + texto("ed_senha_atual") + "|" + texto("ed_senha") + "|" +
                     texto("ed_confirma");
            dialogo->reject();
        });
        executa_dialogo(*dialogo, passos);
        EXPECT_EQ(depois, "MARIA|VELHA||") << brancos.size();
        EXPECT_EQ(amb.senha_gravada("MARIA"), seguranca::codifica_senha("VELHA", AmbienteZelvo::CHAVE));
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
        // The round ended by rejecting the dialog, so the next count of blanks gets a new one with
        // empty boxes.
        dialogo = std::make_unique<TF_ALTSENHA>(dm.IBT_sorvaneconsulta(), AmbienteZelvo::CHAVE);
    }
}

}  // namespace
