/*
 * Gives screens their keyboard behaviour with one event filter on the whole application and one
 * shortcut per bound key. Screens and exempt widgets are only marked with dynamic properties. On a
 * plain Enter the filter climbs from the focused widget to find which mark applies, then clicks
 * the button or moves the focus.
 */
#include "shell/comum/Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QWidget>

namespace quiral {
namespace {

const char* const propriedade_tela = "quiral_enter_proximo";
const char* const propriedade_livre = "quiral_enter_livre";

// The screen whose Enter rule covers `widget`, or null. The search stops at the window
// boundary, so a file dialog opened from a screen keeps its own Enter.
QWidget* tela_de(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Tested before the screen mark, so an exempt widget also exempts the widgets inside it.
        if (w->property(propriedade_livre).toBool()) return nullptr;
        if (w->property(propriedade_tela).toBool()) return w;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

bool aceita_foco(QWidget* w, QWidget* tela) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
           w->isVisibleTo(tela) && tela->isAncestorOf(w);
}

void foca_proximo(QWidget* atual, QWidget* tela) {
    // The focus chain is a ring through the window, so coming back to atual means nothing else
    // qualifies and the focus stays.
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (aceita_foco(w, tela)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool e_botao_de_acao(QWidget* w) {
    auto* botao = qobject_cast<QAbstractButton*>(w);
    return botao && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
}

class FiltroEnter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
        // Enter on the numeric keypad carries KeypadModifier and still counts; Shift or Ctrl with
        // Enter goes through untouched.
        if (tecla->modifiers() & ~Qt::KeypadModifier) return false;
        auto* widget = qobject_cast<QWidget*>(alvo);
        // An ignored key event travels up the parents and passes this filter again at each one.
        if (!widget || !widget->hasFocus()) return false;  // only the first delivery, to the focus
        QWidget* tela = tela_de(widget);
        if (!tela) return false;
        if (e_botao_de_acao(widget)) {
            // Repeats are swallowed without a click, so holding Enter presses the button once.
            if (!tecla->isAutoRepeat()) static_cast<QAbstractButton*>(widget)->click();
        } else {
            foca_proximo(widget, tela);
        }
        return true;
    }
};

void garante_filtro() {
    // The filter dies with qApp; the QPointer then reads null and a later application object gets
    // a new one.
    static QPointer<FiltroEnter> filtro;
    if (!filtro) {
        filtro = new FiltroEnter(qApp);
        qApp->installEventFilter(filtro);
    }
}

}  // namespace

void instala_enter_proximo(QWidget* tela) {
    garante_filtro();
    tela->setProperty(propriedade_tela, true);
}

void libera_enter(QWidget* widget) { widget->setProperty(propriedade_livre, true); }

void passa_ao_proximo(QWidget* atual, QWidget* tela) { foca_proximo(atual, tela); }

void liga_tecla(QWidget* tela, Qt::Key tecla, QAbstractButton* botao) {
    // The button may be destroyed before the shortcut, and this pointer then reads null.
    QPointer<QAbstractButton> alvo(botao);
    liga_tecla(tela, tecla, [alvo, tela] {
        if (alvo && alvo->isEnabled() && alvo->isVisibleTo(tela)) alvo->click();
    });
}

void liga_tecla(QWidget* tela, Qt::Key tecla, std::function<void()> acao) {
    auto* atalho = new QShortcut(QKeySequence(tecla), tela);
    // Screens sharing one window can bind the same key, as only the one holding the focus answers.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    atalho->setAutoRepeat(false);
    QObject::connect(atalho, &QShortcut::activated, tela, std::move(acao));
}

void fecha_tela(QWidget* tela) {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        moldura->close();
    else
        tela->close();
}

}  // namespace quiral
