/*
 * Checks the keyboard rules of the entry screens: Enter moves to the next control, and function
 * keys press a button or run an action. Each test builds a real window, installs the rule on the
 * inner screen widget, sends key events and then looks at the focus and at the signals counted.
 * The fixture obtains the application first, because Qt allows no widget without one. The window
 * must also be active, or focusWidget() would not report its controls.
 */
#include "shell/comum/tests/apoio/AplicacaoTeste.h"
#include "shell/comum/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace quiral;

namespace {

// A screen like the entry forms: edits, a combo, a check box, a memo and bottom buttons.
struct Tela {
    // Owns everything below through Qt parentage, so the raw pointers need no delete. It must stay
    // the first member, since the others are built with it, directly or through tela, as parent.
    QWidget janela;
    QWidget* tela = new QWidget(&janela);
    QLineEdit* ed_cpf = new QLineEdit(tela);
    QLineEdit* ed_oculto = new QLineEdit(tela);
    QLineEdit* ed_desabilitado = new QLineEdit(tela);
    QComboBox* cb_tipo = new QComboBox(tela);
    QSpinBox* ed_quantidade = new QSpinBox(tela);
    QCheckBox* cb_marca = new QCheckBox(QStringLiteral("marca"), tela);
    QPlainTextEdit* me_obs = new QPlainTextEdit(tela);
    QPushButton* sb_consulta = new QPushButton(QStringLiteral("Consulta"), tela);
    QPushButton* sb_saida = new QPushButton(QStringLiteral("Saída"), tela);

    Tela() {
        auto* layout = new QVBoxLayout(tela);
        // The layout follows the order in which the controls were created, which is also Qt's
        // default tab order; the expected focus steps below rely on it.
        for (QWidget* w : std::initializer_list<QWidget*>{ed_cpf, ed_oculto, ed_desabilitado, cb_tipo, ed_quantidade,
                                                         cb_marca, me_obs, sb_consulta, sb_saida})
            layout->addWidget(w);
        cb_tipo->addItems({"CPF", "CNPJ"});
        ed_oculto->hide();
        ed_desabilitado->setEnabled(false);
        (new QHBoxLayout(&janela))->addWidget(tela);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // A constructor cannot use the fatal form, so a window that never becomes active is
        // reported here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

class Teclado : public ::testing::Test {
protected:
    void SetUp() override { aplicacao(); }
};

}  // namespace

TEST_F(Teclado, EnterPassaAoProximoControleSemChegarAoEdit) {
    Tela t;
    instala_enter_proximo(t.tela);
    // Counts any Enter that still reaches the edit; the rule must consume the key, not merely move
    // the focus as well.
    QSignalSpy enter_no_edit(t.ed_cpf, &QLineEdit::returnPressed);
    t.ed_cpf->setFocus();
    // Hidden and disabled controls are skipped; keypad Enter counts too.
    struct Passo { Qt::Key tecla; Qt::KeyboardModifiers mod; QWidget* esperado; };
    // The steps build on each other: each key goes to the control the step before left in focus.
    // From ed_cpf the first one passes over ed_oculto and ed_desabilitado to cb_tipo.
    const Passo passos[] = {
        {Qt::Key_Return, Qt::NoModifier, t.cb_tipo},
        {Qt::Key_Enter, Qt::KeypadModifier, t.ed_quantidade},
        {Qt::Key_Return, Qt::NoModifier, t.cb_marca},
        {Qt::Key_Return, Qt::NoModifier, t.me_obs},
        {Qt::Key_Return, Qt::NoModifier, t.sb_consulta},
    };
    for (const auto& p : passos) {
        QTest::keyClick(QApplication::focusWidget(), p.tecla, p.mod);
        EXPECT_EQ(QApplication::focusWidget(), p.esperado) << p.esperado->metaObject()->className();
    }
    EXPECT_EQ(enter_no_edit.count(), 0);
    // Enter has passed through both the check box and the memo by now, and must neither tick the
    // one nor add a line to the other.
    EXPECT_FALSE(t.cb_marca->isChecked());
    EXPECT_TRUE(t.me_obs->toPlainText().isEmpty());
}

TEST_F(Teclado, EnterNoBotaoComFocoPressionaOBotao) {
    Tela t;
    instala_enter_proximo(t.tela);
    QSignalSpy cliques(t.sb_consulta, &QPushButton::clicked);
    // Buttons are the exception to the rule: Enter clicks the focused one, once, and the focus
    // stays.
    t.sb_consulta->setFocus();
    QTest::keyClick(t.sb_consulta, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), t.sb_consulta);
}

TEST_F(Teclado, EnterNoUltimoControleVoltaAoPrimeiro) {
    Tela t;
    instala_enter_proximo(t.tela);
    // Without the memo and the buttons in the focus chain, cb_marca is the last stop, so the next
    // Enter has to wrap round to ed_cpf.
    for (QWidget* w : std::initializer_list<QWidget*>{t.me_obs, t.sb_consulta, t.sb_saida})
        w->setFocusPolicy(Qt::NoFocus);
    t.cb_marca->setFocus();
    QTest::keyClick(t.cb_marca, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.ed_cpf);
}

TEST_F(Teclado, MemoLiberadoEJanelaSemRegraRecebemEnter) {
    Tela t;
    instala_enter_proximo(t.tela);
    // Exempts this one control; the rule stays installed on the rest of the screen. Enter then
    // types a line break and keeps the focus in the memo.
    libera_enter(t.me_obs);
    t.me_obs->setFocus();
    QTest::keyClick(t.me_obs, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.me_obs);
    EXPECT_EQ(t.me_obs->toPlainText(), "\n");

    // The second screen also shows that the rule belongs to the widget it was installed on, not to
    // the whole application.
    Tela outra;   // no rule installed: the edit gets its Enter
    QSignalSpy enter_no_edit(outra.ed_cpf, &QLineEdit::returnPressed);
    outra.ed_cpf->setFocus();
    QTest::keyClick(outra.ed_cpf, Qt::Key_Return);
    EXPECT_EQ(enter_no_edit.count(), 1);
}

TEST_F(Teclado, TeclaDeFuncaoPressionaBotaoDaTelaComFoco) {
    Tela t;
    // A second screen in the same window (as MDI children are) with its own F1.
    auto* outra = new QWidget(&t.janela);
    t.janela.layout()->addWidget(outra);
    auto* ed_outra = new QLineEdit(outra);
    auto* sb_outra = new QPushButton(QStringLiteral("Novo"), outra);
    (new QVBoxLayout(outra))->addWidget(ed_outra);
    outra->layout()->addWidget(sb_outra);
    outra->show();

    // Both screens claim F1 inside one window. The one that holds the focus must decide, or the
    // key would be ambiguous or press the wrong button.
    liga_tecla(t.tela, Qt::Key_F1, t.sb_consulta);
    liga_tecla(outra, Qt::Key_F1, sb_outra);
    int navegacoes = 0;
    // A key may also run a function instead of pressing a button.
    liga_tecla(t.tela, Qt::Key_F5, [&] { ++navegacoes; });
    QSignalSpy consulta(t.sb_consulta, &QPushButton::clicked);
    QSignalSpy novo(sb_outra, &QPushButton::clicked);

    t.ed_cpf->setFocus();
    QTest::keyClick(t.ed_cpf, Qt::Key_F1);
    QTest::keyClick(t.ed_cpf, Qt::Key_F5);
    EXPECT_EQ(consulta.count(), 1);
    EXPECT_EQ(novo.count(), 0);
    EXPECT_EQ(navegacoes, 1);

    // Only the focus changes here; the same F1 must now reach the other screen's button and leave
    // the first count at 1.
    ed_outra->setFocus();
    QTest::keyClick(ed_outra, Qt::Key_F1);
    EXPECT_EQ(novo.count(), 1);
    EXPECT_EQ(consulta.count(), 1);

    // A disabled or hidden button is not pressed.
    t.ed_cpf->setFocus();
    t.sb_consulta->setEnabled(false);
    QTest::keyClick(t.ed_cpf, Qt::Key_F1);
    // Enabled again before it is hidden, so that the second key press tests hiding alone.
    t.sb_consulta->setEnabled(true);
    t.sb_consulta->hide();
    QTest::keyClick(t.ed_cpf, Qt::Key_F1);
    EXPECT_EQ(consulta.count(), 1);
}
