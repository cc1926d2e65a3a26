/*
 * Drives the user screen by its keys and fields and compares what it shows with the rows of
 * USUARIO. The fixture opens it through the shell, sends keys to the widget with the focus, and
 * reads the mode from the visible buttons, since F1 and F2 mean "Novo" and "Exclui" while browsing
 * but "Confirma" and "Cancela" during an edit. Rows are prepared before abre(), because the screen
 * loads its list once, when it is built. Expected boxes are announced before the action that
 * raises them.
 */
#include "seguranca/usuarios/TF_USUARIO.h"
#include "seguranca/usuarios/tests/apoio/AmbienteUsuarios.h"

#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quiral::TipoCaixa;

const QString reativa = QStringLiteral("Usuário está cancelado. Deseja reativa-lo ?");
const QString exclui = QStringLiteral("Deseja realmente excluir este usuário ?");

class TelaUsuarioTeste : public TesteTelaUsuarios {
protected:
    seguranca::TF_USUARIO* tela = nullptr;

    void abre() { tela = static_cast<seguranca::TF_USUARIO*>(amb.abre("F_USUARIO")); }
    // Goes to the widget with the focus, as a real key would, or to the screen when nothing has
    // it.
    void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela, k); }
    QString campo(const char* nome) { return filho<QLineEdit>(tela, nome)->text(); }
    QString status() { return filho<QLabel>(tela, "lb_status")->text(); }
    // Selecting the old name makes the first letter replace it; while browsing, that letter is
    // also what begins the edit.
    void digita_nome(const QString& texto) {
        auto* nome = filho<QLineEdit>(tela, "ed_nome");
        nome->setFocus();
        nome->selectAll();
        QTest::keyClicks(nome, texto);
    }
    // The visible bottom buttons, in screen order.
    QStringList botoes() {
        QStringList visiveis;
        for (const char* n : {"sb_novo", "sb_exclui", "sb_confirma", "sb_cancela", "sb_saida"})
            if (filho<QPushButton>(tela, n)->isVisible()) visiveis << filho<QPushButton>(tela, n)->text();
        return visiveis;
    }
    // Captions expected in each mode, in the order in which botoes() collects them.
    const QStringList consulta{"Novo", "Exclui", "Saída"};
    const QStringList edicao{"Confirma", "Cancela"};
    std::string usuario(int cod, const std::string& coluna) {
        // The cast lets dates and text share one query, and "<null>" tells a null column from an
        // empty one.
        return amb.valor("SELECT COALESCE(CAST(" + coluna + " AS VARCHAR(60)), '<null>') FROM USUARIO WHERE COD_USUARIO = " +
                         std::to_string(cod));
    }
    void cancelado(int cod) {
        // Writes to the table behind the screen's back, so it has to run before abre().
        amb.executa("UPDATE USUARIO SET CANCELADO = 'T', DT_CANCELAMENTO = DATE '2024-05-10' WHERE COD_USUARIO = " +
                    std::to_string(cod));
    }
};

TEST_F(TelaUsuarioTeste, NavegaComAsTeclasEMostraOCancelamento) {
    amb.cria_perfil(2, "CAIXA");
    amb.cria_usuario(2, 2, "MARIA", std::nullopt);
    amb.cria_usuario(5, 1, "JOSE", std::nullopt);
    cancelado(5);
    abre();
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Usuário");
    EXPECT_EQ(botoes(), consulta);
    struct Passo { Qt::Key tecla; QString codigo, nome, perfil, status; };
    // Codes 1, 2 and 5 are at positions 0, 1 and 2, and the screen opens on the first. The second
    // F6 asks for position 3 and stays on the last user.
    const Passo passos[] = {
        {Qt::Key_F6, "2", "MARIA", "CAIXA", ""},
        {Qt::Key_F7, "5", "JOSE", "ADMINISTRADOR", " Usuário cancelado em 10/05/2024"},
        {Qt::Key_F6, "5", "JOSE", "ADMINISTRADOR", " Usuário cancelado em 10/05/2024"},
        {Qt::Key_F5, "2", "MARIA", "CAIXA", ""},
        {Qt::Key_F4, "1", "ADMIN", "ADMINISTRADOR", ""},
    };
    for (const auto& p : passos) {
        tecla(p.tecla);
        EXPECT_EQ(campo("ed_codigo"), p.codigo);
        EXPECT_EQ(campo("ed_nome"), p.nome);
        EXPECT_EQ(filho<QComboBox>(tela, "cb_perfil")->currentText(), p.perfil);
        EXPECT_EQ(status(), p.status);
    }
}

TEST_F(TelaUsuarioTeste, NovoTomaOMaiorCodigoMaisUmESemSenha) {
    // Two users exist and the highest code is 7, so the expected 8 cannot come from counting them.
    amb.cria_usuario(7, 1, "MARIA", std::string("SEGREDO"));
    abre();
    tecla(Qt::Key_F1);
    EXPECT_EQ(botoes(), edicao);
    EXPECT_EQ(campo("ed_codigo"), "8");
    EXPECT_TRUE(filho<QLineEdit>(tela, "ed_nome")->hasFocus());
    EXPECT_FALSE(filho<QPushButton>(tela, "sb_proximo")->isEnabled());
    QTest::keyClicks(filho<QLineEdit>(tela, "ed_nome"), "carlos");
    // Choosing by program does not emit activated, which is harmless here: the edit is already
    // open and Confirma reads the box itself.
    filho<QComboBox>(tela, "cb_perfil")->setCurrentIndex(0);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(botoes(), consulta);
    // The name typed in small letters is stored in capitals, both dates are the test's current
    // day, and a new user has neither password nor cancellation mark.
    EXPECT_EQ(amb.valor("SELECT NOME || '|' || COD_PERFIL || '|' || DT_INCLUSAO || '|' || DT_ATUALIZACAO || '|' || "
                        "COALESCE(SENHA, '<null>') || '|' || COALESCE(CANCELADO, '<null>') FROM USUARIO WHERE COD_USUARIO = 8"),
              "CARLOS|1|2024-05-20|2024-05-20|<null>|<null>");

    amb.executa("DELETE FROM USUARIO");
    // With no rows there is no highest code, and numbering starts at 1.
    EXPECT_EQ(seguranca::Proximo_codigo_usuario(amb.dm().IBT_sorvaneconsulta()), 1);
}

TEST_F(TelaUsuarioTeste, NomeEmBrancoOuRepetidoERecusado) {
    abre();
    for (const auto& [nome, mensagem] : {std::pair{"  ", "Informe o nome do usuário."},
                                         std::pair{"ADMIN", "Já existe um usuário com este nome."}}) {
        // The first F1 begins a new user and the second tries to save it. No profile is chosen, so
        // the name has to be refused first.
        tecla(Qt::Key_F1);
        QTest::keyClicks(filho<QLineEdit>(tela, "ed_nome"), nome);
        erro(mensagem);
        tecla(Qt::Key_F1);
        cumprido();
        EXPECT_EQ(botoes(), edicao);
        EXPECT_TRUE(filho<QLineEdit>(tela, "ed_nome")->hasFocus());
        tecla(Qt::Key_F2);
        EXPECT_EQ(botoes(), consulta);
        // Cancelling returns to the user who was on screen before "Novo".
        EXPECT_EQ(campo("ed_nome"), "ADMIN");
    }
    EXPECT_EQ(amb.valor("SELECT COUNT(*) FROM USUARIO"), "1");
}

TEST_F(TelaUsuarioTeste, SemDireitoRecusaENadaMuda) {
    struct Caso { bool nucleo::Direitos::*direito; QString mensagem; std::function<void()> acao; };
    amb.define_senha("ADMIN", "SEGREDO");
    // Captured by reference, because the box exists only after abre(); the loop fills it in before
    // the action runs.
    QCheckBox* senha = nullptr;
    const Caso casos[] = {
        {&nucleo::Direitos::inclusao, "Usuário sem permissão para incluir.", [&] { tecla(Qt::Key_F1); }},
        {&nucleo::Direitos::alteracao, "Usuário sem permissão para alterar.", [&] { digita_nome("X"); }},
        {&nucleo::Direitos::alteracao, "Usuário sem permissão para alterar.", [&] { senha->click(); }},
        {&nucleo::Direitos::exclusao, "Usuário sem permissão para excluir.", [&] { tecla(Qt::Key_F2); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        amb.direitos.*c.direito = false;
        abre();
        senha = filho<QCheckBox>(tela, "ck_senha");
        erro(c.mensagem);
        c.acao();
        cumprido();
        amb.direitos.*c.direito = true;
        EXPECT_EQ(botoes(), consulta);
        EXPECT_EQ(campo("ed_nome"), "ADMIN");
        // The click had already ticked the box, so the refusal must untick it again.
        EXPECT_FALSE(senha->isChecked());
    }
    EXPECT_EQ(usuario(1, "CANCELADO"), "<null>");
    EXPECT_NE(amb.senha_gravada("ADMIN"), "");
}

TEST_F(TelaUsuarioTeste, EditarUmCanceladoPerguntaEReativa) {
    amb.cria_usuario(2, 1, "MARIA", std::nullopt);
    cancelado(2);
    abre();
    tecla(Qt::Key_F7);
    roteiro->espera_pergunta(reativa, false);
    // One letter only: after a "No" the screen is browsing again, so every further letter would
    // ask the question anew.
    digita_nome("J");
    cumprido();
    EXPECT_EQ(botoes(), consulta) << "No abandons the edit";
    EXPECT_EQ(campo("ed_nome"), "MARIA");

    roteiro->espera_pergunta(reativa, true);
    // "J" replaces MARIA and raises the question; after "Yes" the field is left alone and "OANA"
    // follows. A redraw or a second question would spoil the name or the script.
    digita_nome("JOANA");
    cumprido();
    EXPECT_EQ(botoes(), edicao);
    EXPECT_EQ(campo("ed_nome"), "JOANA");
    EXPECT_EQ(status(), "");
    tecla(Qt::Key_F1);
    // Reactivation stores F and clears the date, unlike a user never cancelled, whose mark is
    // null.
    EXPECT_EQ(amb.valor("SELECT NOME || '|' || CANCELADO || '|' || COALESCE(DT_CANCELAMENTO, '<null>') "
                        "FROM USUARIO WHERE COD_USUARIO = 2"),
              "JOANA|F|<null>");
}

TEST_F(TelaUsuarioTeste, ExcluiCancelaUmaVezEDepoisRecusa) {
    abre();
    roteiro->espera_pergunta(exclui, false);
    tecla(Qt::Key_F2);
    cumprido();
    EXPECT_EQ(usuario(1, "CANCELADO"), "<null>");
    // The last box shown must offer "No" as its default button.
    EXPECT_EQ(roteiro->caixas().back().padrao, quiral::Botao::Nao);

    roteiro->espera_pergunta(exclui, true);
    tecla(Qt::Key_F2);
    cumprido();
    EXPECT_EQ(usuario(1, "CANCELADO") + "|" + usuario(1, "DT_CANCELAMENTO"), "T|2024-05-20");
    EXPECT_EQ(status(), " Usuário cancelado em 20/05/2024");
    EXPECT_EQ(amb.valor("SELECT COUNT(*) FROM USUARIO"), "1") << "never deleted";

    // No question is announced this time: a cancelled user is refused before it is asked.
    erro("Usuário já está cancelado.");
    tecla(Qt::Key_F2);
    cumprido();
}

TEST_F(TelaUsuarioTeste, NovaSenhaMarcadaLimpaASenhaDeCadaAlteracaoConfirmada) {
    amb.define_senha("ADMIN", "SEGREDO");
    amb.cria_usuario(2, 1, "MARIA", std::string("OUTRA"));
    abre();
    auto* senha = filho<QCheckBox>(tela, "ck_senha");
    senha->click();
    EXPECT_EQ(botoes(), edicao) << "ticking while browsing begins an edit";
    tecla(Qt::Key_F1);
    EXPECT_EQ(amb.senha_gravada("ADMIN"), "");
    // The box is not redrawn after a save, so the tick also holds for the users edited next.
    EXPECT_TRUE(senha->isChecked()) << "stays ticked";

    tecla(Qt::Key_F6);
    // Moving to another user writes nothing, so MARIA's password is still there; only the
    // confirmed change of name clears it.
    EXPECT_NE(amb.senha_gravada("MARIA"), "");
    digita_nome("MARTA");
    tecla(Qt::Key_F1);
    EXPECT_EQ(amb.senha_gravada("MARTA"), "");
}

// Another workstation holds the row: the save fails at once and the edit stays for a retry.
TEST_F(TelaUsuarioTeste, LinhaPresaEmOutraEstacaoFalhaSemEsperar) {
    const QString conflito = amb.trava("UPDATE USUARIO SET NOME = 'OUTRO' WHERE COD_USUARIO = 1");
    abre();
    // The typing itself succeeds, since the row is not written before F1.
    digita_nome("CHEFE");
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação do usuário."));
    erro(conflito);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(botoes(), edicao);
    EXPECT_EQ(campo("ed_nome"), "CHEFE");

    amb.libera();
    // A single F1 is enough, as the failed save left the edit open with its name.
    tecla(Qt::Key_F1);
    EXPECT_EQ(botoes(), consulta);
    EXPECT_EQ(usuario(1, "NOME"), "CHEFE");
}

}  // namespace
