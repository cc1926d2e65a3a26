/*
 * Drives the profile grid, where inclusions, changes and deletions stay pending until they are
 * confirmed together. The fixture works it by keys: Insert adds a row, Ctrl+Delete removes one, F1
 * confirms and F2 abandons once there are changes. Tests compare the rows of PERFIL, which must
 * not move before the confirmation, with the grid and the visible buttons, which tell whether
 * changes are pending. Questions and errors are announced to roteiro before the key that raises
 * them.
 */
#include "seguranca/usuarios/TF_PERFIL.h"
#include "seguranca/usuarios/tests/apoio/AmbienteUsuarios.h"

#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quiral::TipoCaixa;
using Strings = std::vector<std::string>;

const QString efetiva = QStringLiteral("Deseja efetivar as alterações realizadas ?");
const QString abandona = QStringLiteral("Deseja abandonar as alterações realizadas ?");
const QString exclui = QStringLiteral("Deseja realmente excluir este perfil ?");

class TelaPerfilTeste : public TesteTelaUsuarios {
protected:
    seguranca::TF_PERFIL* tela = nullptr;
    QTableWidget* grade = nullptr;

    void abre() {
        tela = static_cast<seguranca::TF_PERFIL*>(amb.abre("F_PERFIL"));
        grade = filho<QTableWidget>(tela, "dbg_perfil");
        // Keys are sent to the grid, so it takes the focus before any test begins.
        grade->setFocus();
    }

    // Opens the cell's editor as a key would and types; false when no editor opened.
    bool digita(int linha, int coluna, const QString& texto) {
        grade->setCurrentCell(linha, coluna);
        grade->edit(grade->model()->index(linha, coluna));
        // An opened editor takes the focus, which is how it is found. If the grid refuses the
        // edit, the focus widget is no line edit inside it and the result is false.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !grade->isAncestorOf(editor)) return false;
        // The typed text replaces the old value. An empty texto types nothing, so the cell keeps
        // what it had; that leaves the code blank in a new row.
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        processa_eventos();   // the grid takes the typed value on its next turn
        return true;
    }
    void inclui(const QString& codigo, const QString& descricao) {
        QTest::keyClick(grade, Qt::Key_Insert);
        // The new row is the last one, so its position is read after Insert has added it.
        EXPECT_TRUE(digita(grade->rowCount() - 1, 0, codigo));
        EXPECT_TRUE(digita(grade->rowCount() - 1, 1, descricao));
    }
    void exclui_linha(int linha) {
        grade->setCurrentCell(linha, 1);
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    }
    // Returns true in edit mode and also checks that the three buttons agree, as F1 and F2 change
    // meaning with them.
    bool botoes_de_edicao() {
        const bool edicao = filho<QPushButton>(tela, "sb_confirma")->isVisible();
        EXPECT_EQ(filho<QPushButton>(tela, "sb_cancela")->isVisible(), edicao);
        EXPECT_EQ(filho<QPushButton>(tela, "sb_saida")->isVisible(), !edicao);
        return edicao;
    }
    // One string for each profile, as "2:CAIXA", so a single comparison covers codes, descriptions
    // and how many there are.
    Strings perfis() { return amb.coluna("SELECT COD_PERFIL || ':' || DESCRICAO FROM PERFIL ORDER BY COD_PERFIL"); }
};

TEST_F(TelaPerfilTeste, AbreSoComSaidaEF1Fecha) {
    amb.cria_perfil(2, "CAIXA");
    abre();
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Perfil");
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(1, 0)->text(), "2");
    EXPECT_EQ(grade->item(1, 1)->text(), "CAIXA");
    EXPECT_FALSE(botoes_de_edicao());
    grade->setCurrentCell(0, 0);
    // Enter goes from column 0 to column 1, then to column 0 of the next row.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentColumn(), 1) << "Enter moves to the next column";
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentRow(), 1);
    EXPECT_EQ(grade->currentColumn(), 0);
    // QPointer becomes null when the object is destroyed. The events are processed first because
    // the deletion waits for the event loop.
    QPointer<QWidget> guarda(tela);
    QTest::keyClick(grade, Qt::Key_F1);
    processa_eventos();
    EXPECT_TRUE(guarda.isNull()) << "closed and freed";
}

TEST_F(TelaPerfilTeste, IncluiAlteraEExcluiJuntosNoConfirma) {
    amb.cria_perfil(2, "CAIXA");
    amb.cria_perfil(3, "GERENTE");
    // Gives the profile a right, so that finding none after the deletion proves something.
    amb.concede(3, "F_HISTORICO", "T");
    abre();
    ASSERT_TRUE(digita(1, 1, "CAIXA NOVO"));
    EXPECT_TRUE(botoes_de_edicao());
    roteiro->espera_pergunta(exclui, true);
    // Rows follow the codes 1, 2 and 3, so row 2 is GERENTE. The row comes off before the
    // inclusion, and nothing reaches the table yet.
    exclui_linha(2);
    inclui("7", "  CONSULTA  ");
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR", "2:CAIXA", "3:GERENTE"})) << "nothing written yet";

    // Answering "No" must leave all three changes pending, because the second F1 saves them
    // without typing them again.
    roteiro->espera_pergunta(efetiva, false);
    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_TRUE(botoes_de_edicao()) << "No keeps the changes pending";

    roteiro->espera_pergunta(efetiva, true);
    QTest::keyClick(grade, Qt::Key_F1);
    cumprido();
    EXPECT_FALSE(botoes_de_edicao());
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR", "2:CAIXA NOVO", "7:CONSULTA"}));
    EXPECT_EQ(amb.valor("SELECT COUNT(*) FROM TELAPERFIL WHERE COD_PERFIL = 3"), "0") << "rights go with the profile";
    EXPECT_EQ(grade->rowCount(), 3);
    // The description was typed with blanks around it; the trimmed text in the grid shows that it
    // was read back after the save.
    EXPECT_EQ(grade->item(2, 1)->text(), "CONSULTA") << "reloaded";
}

TEST_F(TelaPerfilTeste, LinhaRecusadaNaoGravaNada) {
    struct Caso { QString codigo, descricao, mensagem; int coluna; };
    // Each case names the column where the cursor must land. The last one differs from the seeded
    // description only in case and still counts as a duplicate.
    const Caso casos[] = {
        {"8", "   ", "Informe a descrição do perfil.", 1},
        {"", "OUTRO", "Informe o código do perfil.", 0},
        {"1", "OUTRO", "Já existe um perfil com este código.", 0},
        {"8", "administrador", "Já existe um perfil com esta descrição.", 1},
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        inclui(c.codigo, c.descricao);
        erro(c.mensagem);
        QTest::keyClick(grade, Qt::Key_F1);
        cumprido();
        // The new row stands below the single seeded profile, hence row 1.
        EXPECT_EQ(grade->currentRow(), 1);
        EXPECT_EQ(grade->currentColumn(), c.coluna);
        // Abandoning removes the refused row, so the next case starts again from one profile.
        roteiro->espera_pergunta(abandona, true);
        QTest::keyClick(grade, Qt::Key_F2);
        cumprido();
    }
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR"}));
}

TEST_F(TelaPerfilTeste, SemDireitoRecusaENadaMuda) {
    struct Caso { bool nucleo::Direitos::*direito; QString mensagem; };
    const Caso casos[] = {
        {&nucleo::Direitos::inclusao, "Usuário sem permissão para incluir."},
        {&nucleo::Direitos::alteracao, "Usuário sem permissão para alterar."},
        {&nucleo::Direitos::exclusao, "Usuário sem permissão para excluir."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // The right is taken away before the screen opens and given back after the attempt, so
        // each case lacks exactly one.
        amb.direitos.*c.direito = false;
        abre();
        erro(c.mensagem);
        if (c.direito == &nucleo::Direitos::inclusao) QTest::keyClick(grade, Qt::Key_Insert);
        if (c.direito == &nucleo::Direitos::alteracao) {
            // The refusal comes when the editor is asked for, so no text is ever typed.
            EXPECT_FALSE(digita(0, 1, "X"));
        }
        if (c.direito == &nucleo::Direitos::exclusao) exclui_linha(0);
        cumprido();
        amb.direitos.*c.direito = true;
        EXPECT_EQ(grade->rowCount(), 1);
        EXPECT_EQ(grade->item(0, 1)->text(), "ADMINISTRADOR");
        EXPECT_FALSE(botoes_de_edicao());
    }
}

TEST_F(TelaPerfilTeste, ExclusaoRecusadaPelosUsuariosDoPerfil) {
    struct Caso { int usuarios; QString mensagem; };
    const Caso casos[] = {
        {1, "Este perfil não pode ser excluído. Existe um usuário com este perfil."},
        {2, "Este perfil não pode ser excluído. Existem usuários com este perfil."},
    };
    // Profile 10 gets user 100, and profile 11 gets users 110 and 111, to reach the singular and
    // the plural message.
    for (int p = 0; p < 2; ++p) {
        amb.cria_perfil(10 + p, "PERFIL " + std::to_string(p));
        for (int u = 0; u < casos[p].usuarios; ++u)
            amb.cria_usuario(100 + 10 * p + u, 10 + p, "U" + std::to_string(10 * p + u), std::nullopt);
    }
    abre();
    for (int p = 0; p < 2; ++p) {
        erro(casos[p].mensagem);
        // Row 0 is the administrator, so the two profiles are in rows 1 and 2. A refused row
        // stays, which keeps the second position right. No question is announced: the refusal
        // comes before it.
        exclui_linha(1 + p);
        cumprido();
    }
    EXPECT_EQ(grade->rowCount(), 3);
    EXPECT_FALSE(botoes_de_edicao());
}

// Another workstation gives the profile to a user between the deletion and "Confirma".
TEST_F(TelaPerfilTeste, ExclusaoConferidaDeNovoAoEfetivar) {
    amb.cria_perfil(2, "CAIXA");
    abre();
    roteiro->espera_pergunta(exclui, true);
    exclui_linha(1);
    // Added after the grid has accepted the deletion, so only a second check during the save can
    // find this user.
    amb.cria_usuario(9, 2, "MARIA", std::nullopt);
    roteiro->espera_pergunta(efetiva, true);
    // The boxes must come in this order: the question, the failed transaction, then its cause.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação do perfil."));
    erro("Este perfil não pode ser excluído. Existe um usuário com este perfil.");
    QTest::keyClick(grade, Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(botoes_de_edicao());
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR", "2:CAIXA"}));
}

TEST_F(TelaPerfilTeste, CancelaComNaoMantemPendenteComSimDescarta) {
    abre();
    inclui("5", "NOVO");
    // "No" keeps the added row in the grid; "Yes" further down returns to the one stored profile.
    roteiro->espera_pergunta(abandona, false);
    QTest::keyClick(grade, Qt::Key_F2);
    EXPECT_TRUE(botoes_de_edicao());
    EXPECT_EQ(grade->rowCount(), 2);

    roteiro->espera_pergunta(abandona, true);
    QTest::keyClick(grade, Qt::Key_F2);
    cumprido();
    EXPECT_FALSE(botoes_de_edicao());
    EXPECT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR"}));
}

// Another workstation holds the row: the save fails at once and nothing is lost.
TEST_F(TelaPerfilTeste, LinhaPresaEmOutraEstacaoFalhaSemEsperar) {
    amb.cria_perfil(2, "CAIXA");
    // Locks the row of the profile edited below and returns the text of the conflict it will
    // cause.
    const QString conflito = amb.trava("UPDATE PERFIL SET DESCRICAO = 'OUTRA' WHERE COD_PERFIL = 2");
    abre();
    ASSERT_TRUE(digita(1, 1, "CAIXA NOVO"));
    roteiro->espera_pergunta(efetiva, true);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na gravação do perfil."));
    erro(conflito);
    QTest::keyClick(grade, Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(botoes_de_edicao());
    EXPECT_EQ(grade->item(1, 1)->text(), "CAIXA NOVO");

    // With the lock gone, F1 alone must save: the description is not typed again.
    amb.libera();
    roteiro->espera_pergunta(efetiva, true);
    QTest::keyClick(grade, Qt::Key_F1);
    cumprido();
    EXPECT_EQ(perfis(), (Strings{"1:ADMINISTRADOR", "2:CAIXA NOVO"})) << "the pending change was kept for the retry";
}

}  // namespace
