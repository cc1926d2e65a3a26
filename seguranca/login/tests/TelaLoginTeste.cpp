/*
 * Drives the login screen by keyboard and mouse against a test database with two logins. A test
 * opens the screen through its registered factory, scripts the boxes it expects, presses keys, and
 * then compares the boxes, the visible buttons and the stored rows. The script has to be set
 * before the key that raises the box, since the question is answered while the key is still being
 * handled. Rights have to be set before abre(), because the window copies them when it is built.
 */
#include "seguranca/login/TF_LOGIN.h"

#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "seguranca/login/tests/apoio/AlteracaoPendente.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quiral::TipoCaixa;
using seguranca::TF_LOGIN;

const QString PERGUNTA_EFETIVA = QStringLiteral("Deseja efetivar o cadastro deste login ?");
const QString PERGUNTA_ABANDONA = QStringLiteral("Deseja abandonar as alterações realizadas ?");
const QString PERGUNTA_EXCLUI = QStringLiteral("Deseja realmente excluir este login ?");

class TelaLoginTeste : public testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;
    // The window can be deleted by closing it or by the test itself; QPointer then becomes null,
    // which makes a later delete of it do nothing.
    QPointer<TF_LOGIN> tela;

    TelaLoginTeste() {
        amb.executa("DELETE FROM LOGIN");
        // The higher code goes in first, so opening on 5 shows that the lowest code is chosen and
        // not the first row inserted.
        amb.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, SENHA, NOME_USUARIO) VALUES (7, '11007', 'sete', 'ZULEIDE')");
        amb.executa("INSERT INTO LOGIN (COD_LOGIN, LOGIN, SENHA, NOME_USUARIO) VALUES (5, '11005', 'cinco', 'BRUNO')");
        // After this the next new login gets code 100, which the insertion test looks up.
        amb.executa("ALTER SEQUENCE G_LOGIN RESTART WITH 99");
        direitos(true, true, true, true);
    }
    // The body runs before the members are destroyed, so the window goes while amb and its
    // database still exist.
    ~TelaLoginTeste() override { delete tela.data(); }

    void direitos(bool c, bool i, bool a, bool e) {
        amb.direitos = {c, i, a, e};
    }
    // What the menu does: the factory registered for the entry, shown as a window of its own.
    TF_LOGIN* abre() {
        const auto* fabrica = nucleo::RegistroTelas::procura("F_LOGIN");
        EXPECT_EQ(fabrica->exibicao, nucleo::ExibicaoTela::Avulsa);
        tela = static_cast<TF_LOGIN*>(fabrica->cria(amb.contexto(), nullptr));
        tela->show();
        return tela;
    }
    QString campo(const char* nome) { return filho<QLineEdit>(tela, nome)->text(); }
    void digita(const char* nome, const QString& texto) {
        auto* caixa = filho<QLineEdit>(tela, nome);
        caixa->setFocus();
        // Selecting everything makes the typing replace the old text; otherwise "BRUNA" would be
        // added to "BRUNO". Real key events are needed because setText would not emit textEdited,
        // and so would not start an edit.
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
    }
    // Function keys are shortcuts: they need the window active again after a dialog.
    void tecla(Qt::Key k) {
        tela->activateWindow();
        // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its
        // later checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        QTest::keyClick(tela->focusWidget() ? tela->focusWidget() : tela.data(), k);
    }
    // The order of the names must match navegacao and edicao below: the four browsing buttons,
    // then confirm and cancel.
    std::vector<bool> visiveis() {
        std::vector<bool> v;
        for (const char* b : {"sb_novo", "sb_exclui", "sb_consulta", "sb_saida", "sb_confirma", "sb_cancela"})
            v.push_back(filho<QPushButton>(tela, b)->isVisible());
        return v;
    }
    const std::vector<bool> navegacao{true, true, true, true, false, false};
    const std::vector<bool> edicao{false, false, false, false, true, true};
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
    std::string coluna(int cod, const char* nome) {
        db::Comando qr(amb.transacao(), std::string("SELECT ") + nome + " FROM LOGIN WHERE COD_LOGIN = :C");
        qr.define("C", int32_t(cod));
        qr.abre();
        // The marker separates a missing row from a row whose column is empty.
        const std::string texto = qr.proximo() ? qr.texto(nome) : "<sem linha>";
        qr.fecha();
        amb.transacao().commit_retaining();
        return texto;
    }
};

TEST_F(TelaLoginTeste, AbreNoMenorCodigoComASenhaMascarada) {
    abre();
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Login");
    EXPECT_TRUE(tela->isWindow());
    EXPECT_EQ(campo("ed_cod_login"), "5");
    EXPECT_EQ(campo("ed_login"), "11005");
    EXPECT_EQ(campo("ed_nome_usuario"), "BRUNO");
    EXPECT_EQ(filho<QLineEdit>(tela, "ed_senha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(visiveis(), navegacao);
}

// F1 is pressed with two meanings: first it is "Novo", and once the screen is inserting it
// confirms.
TEST_F(TelaLoginTeste, NovoConfirmadoGravaComCodigoDaVisaoEVoltaANavegar) {
    abre();
    tecla(Qt::Key_F1);
    EXPECT_EQ(visiveis(), edicao);
    EXPECT_EQ(tela->focusWidget()->objectName(), "ed_login");
    EXPECT_EQ(campo("ed_login"), "");
    digita("ed_login", "29000");
    digita("ed_senha", "abc");
    digita("ed_nome_usuario", "CARLA");

    roteiro->espera_pergunta(PERGUNTA_EFETIVA, false);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(visiveis(), edicao) << "No keeps the screen editing";
    // The code is taken inside Grava_login, after the yes. A refused question therefore uses up no
    // code, and the second attempt still gets 100.
    EXPECT_EQ(coluna(100, "LOGIN"), "<sem linha>");

    roteiro->espera_pergunta(PERGUNTA_EFETIVA, true);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(coluna(100, "LOGIN"), "29000");
    EXPECT_EQ(coluna(100, "SENHA"), "abc");
    EXPECT_EQ(coluna(100, "NOME_USUARIO"), "CARLA");
    EXPECT_EQ(campo("ed_cod_login"), "100");
    EXPECT_EQ(visiveis(), navegacao);
}

TEST_F(TelaLoginTeste, ConfirmaConfereLoginSenhaENomeNessaOrdem) {
    struct Caso {
        const char *login, *senha, *nome, *mensagem, *foco;
    };
    // Each case leaves the later fields blank or wrong too, so its message shows which check runs
    // first: in the first row all three are blank and only the login is reported.
    const Caso casos[] = {
        {"  ", "", "", "Informe o login do usuário.", "ed_login"},
        {"11009", "  ", "", "Informe a senha do usuário.", "ed_senha"},
        {"11009", "x", "   ", "Informe o nome do usuário.", "ed_nome_usuario"},
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        tecla(Qt::Key_F1);   // Novo
        digita("ed_login", c.login);
        digita("ed_senha", c.senha);
        digita("ed_nome_usuario", c.nome);
        roteiro->espera(TipoCaixa::Erro, QString::fromUtf8(c.mensagem));
        tecla(Qt::Key_F1);   // Confirma
        cumprido();
        EXPECT_EQ(tela->focusWidget()->objectName(), c.foco);
        // Abandoning returns the screen to record 5 in browse mode, so the F1 of the next case
        // means "Novo" again.
        roteiro->espera_pergunta(PERGUNTA_ABANDONA, true);
        tecla(Qt::Key_F2);
        cumprido();
    }
    EXPECT_EQ(campo("ed_cod_login"), "5");
}

TEST_F(TelaLoginTeste, DigitarNoRegistroEditaOuRecusaSemDireito) {
    // The third flag is the right to change; only that one is withheld.
    direitos(true, true, false, true);
    abre();
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Usuário sem permissão para alterar."));
    // One letter raises one refusal. A longer text would be refused at each letter and need as
    // many scripted boxes.
    digita("ed_nome_usuario", "X");
    cumprido();
    EXPECT_EQ(campo("ed_nome_usuario"), "BRUNO");
    EXPECT_EQ(visiveis(), navegacao);
    delete tela.data();

    direitos(true, true, true, true);
    abre();
    digita("ed_nome_usuario", "BRUNA");
    // The first letter changes the mode; the other four are typed into a screen already editing.
    EXPECT_EQ(visiveis(), edicao);
    roteiro->espera_pergunta(PERGUNTA_ABANDONA, false);
    tecla(Qt::Key_F2);
    cumprido();
    EXPECT_EQ(campo("ed_nome_usuario"), "BRUNA") << "No keeps the changes";
    roteiro->espera_pergunta(PERGUNTA_EFETIVA, true);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(coluna(5, "NOME_USUARIO"), "BRUNA");
    // The password box was never touched, yet the update writes that column too, so the value
    // loaded into it must come back unchanged.
    EXPECT_EQ(coluna(5, "SENHA"), "cinco");
}

TEST_F(TelaLoginTeste, BotoesSemDireitoSaoRecusados) {
    struct Caso {
        Qt::Key tecla;
        bool c, i, e;
        const char* mensagem;
    };
    const Caso casos[] = {
        {Qt::Key_F1, true, false, true, "Usuário sem permissão para incluir."},
        {Qt::Key_F2, true, true, false, "Usuário sem permissão para excluir."},
        {Qt::Key_F3, false, true, true, "Usuário sem permissão para consultar."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        direitos(c.c, c.i, true, c.e);
        abre();
        // The rights are the ones the gate gave when the screen opened.
        direitos(true, true, true, true);
        roteiro->espera(TipoCaixa::Erro, QString::fromUtf8(c.mensagem));
        tecla(c.tecla);
        cumprido();
        EXPECT_EQ(visiveis(), navegacao);
        // The row must survive the refusal, which matters above all for F2.
        EXPECT_EQ(coluna(5, "LOGIN"), "11005");
        delete tela.data();
    }
}

TEST_F(TelaLoginTeste, ExcluiMostraOMenorRestanteEAteFicarVazia) {
    abre();
    roteiro->espera_pergunta(PERGUNTA_EXCLUI, false);
    tecla(Qt::Key_F2);
    cumprido();
    EXPECT_EQ(coluna(5, "LOGIN"), "11005");

    roteiro->espera_pergunta(PERGUNTA_EXCLUI, true);
    tecla(Qt::Key_F2);
    cumprido();
    EXPECT_EQ(coluna(5, "LOGIN"), "<sem linha>");
    // With 5 gone, the lowest remaining code is 7.
    EXPECT_EQ(campo("ed_cod_login"), "7");

    roteiro->espera_pergunta(PERGUNTA_EXCLUI, true);
    tecla(Qt::Key_F2);
    cumprido();
    for (const char* nome : {"ed_cod_login", "ed_login", "ed_senha", "ed_nome_usuario"}) EXPECT_EQ(campo(nome), "");
    EXPECT_EQ(visiveis(), navegacao);
    tecla(Qt::Key_F2);   // nothing left to delete: no question
    cumprido();
}

TEST_F(TelaLoginTeste, LocalizaPorNomeSemSenhaEEscolheOuSaiSemMudar) {
    abre();
    // The steps are registered before F3 because exec() holds that key press until the dialog
    // closes.
    no_proximo_modal([](QDialog* psq) {
        // A failing ASSERT leaves the lambda early with the dialog still open, and the test would
        // wait on exec(); the guard is held for that exit.
        const FechaSeAberto guarda{psq, "Enter"};
        EXPECT_EQ(psq->windowTitle(), "Localiza Login");
        auto* grade = filho<QTableWidget>(psq, "dbg_login");
        ASSERT_EQ(grade->columnCount(), 3);
        EXPECT_EQ(grade->horizontalHeaderItem(2)->text(), "Nome do usuário");
        ASSERT_EQ(grade->rowCount(), 2);
        EXPECT_EQ(grade->item(0, 2)->text(), "BRUNO");
        EXPECT_EQ(grade->item(1, 0)->text(), "7");
        // "sete" is the stored password of login 7, so no cell of either row may contain it.
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 3; ++c) EXPECT_FALSE(grade->item(l, c)->text().contains("sete"));
        grade->setFocus();
        // Row 1 with column 1 current: the choice goes by the row, and the code is still 7.
        grade->setCurrentCell(1, 1);
        QTest::keyClick(grade, Qt::Key_Return);
    });
    tecla(Qt::Key_F3);
    EXPECT_EQ(campo("ed_cod_login"), "7");

    no_proximo_modal([](QDialog* psq) {
        const FechaSeAberto guarda{psq, "double click"};
        auto* grade = filho<QTableWidget>(psq, "dbg_login");
        const QPoint ponto = grade->visualItemRect(grade->item(0, 2)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);   // a double click begins with a press
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    });
    tecla(Qt::Key_F3);
    EXPECT_EQ(campo("ed_cod_login"), "5");

    // Leaving without a choice; Shift+Esc is no way out, so Esc follows it.
    for (auto sai : {Qt::Key_Escape, Qt::Key_F1}) {
        no_proximo_modal([sai](QDialog* psq) {
            const FechaSeAberto guarda{psq, sai == Qt::Key_Escape ? "Esc" : "F1"};
            // Keys go to the active window: the dialog, not the screen behind it; F1 is the
            // dialog's shortcut.
            auto* grade = filho<QTableWidget>(psq, "dbg_login");
            ASSERT_TRUE(foca_no_dialogo(psq, grade));
            // Login 7 is made current while the screen shows 5, so a screen still at 5 afterwards
            // proves that leaving does not count as choosing.
            grade->setCurrentCell(1, 0);
            QTest::keyClick(grade, Qt::Key_Escape, Qt::ShiftModifier);
            EXPECT_TRUE(psq->isVisible());
            QTest::keyClick(grade, sai);
        });
        tecla(Qt::Key_F3);
        EXPECT_EQ(campo("ed_cod_login"), "5");
    }
}

TEST_F(TelaLoginTeste, GravacaoConcorrenteFalhaLogoComAMensagemEDesfaz) {
    // The other attachment keeps row 5 locked by an uncommitted update, so the save below meets a
    // conflict.
    AlteracaoPendente outra(amb, "UPDATE LOGIN SET NOME_USUARIO = 'OUTRA' WHERE COD_LOGIN = 5");

    abre();
    digita("ed_nome_usuario", "BRUNA");
    roteiro->espera_pergunta(PERGUNTA_EFETIVA, true);
    // Two boxes in this order: the screen's own notice from grava_ou_avisa, then the database
    // error it throws on.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação do login."));
    roteiro->espera(TipoCaixa::Erro, outra.conflito());
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(visiveis(), edicao) << "the typed values stay for another try";
    outra.desfaz();

    // Once the other change is rolled back, the same typed values are saved without retyping,
    // which also shows that the failed attempt left the transaction usable.
    roteiro->espera_pergunta(PERGUNTA_EFETIVA, true);
    tecla(Qt::Key_F1);
    cumprido();
    EXPECT_EQ(coluna(5, "NOME_USUARIO"), "BRUNA");
}

}  // namespace
