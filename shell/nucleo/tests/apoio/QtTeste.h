// Widget-test helpers: one QApplication for the test program (offscreen), driving modal
// dialogs from inside their own event loop, and leaving a box as Tab would.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QDialog;

void garante_aplicacao();

// Runs `acao` on the next modal dialog that comes up (polling the event loop). If none comes
// up within a few seconds the test fails and the open dialogs are closed, so nothing hangs.
void no_proximo_modal(std::function<void(QDialog*)> acao);

// Runs the steps one after the other, each once the events the previous one caused (a box
// left, a dialog closed) have been handled. Steps still pending when `contexto` goes away are
// dropped.
void em_sequencia(std::vector<std::function<void()>> passos, QObject* contexto = nullptr);

// Shows the dialog modally and runs the steps inside it. If it is still open well after the
// steps, the test fails and the dialog is closed. Returns exec()'s result.
int executa_dialogo(QDialog& dialogo, std::vector<std::function<void()>> passos);

// The dialog on top (the innermost modal one).
QDialog* dialogo_ativo();

// Makes the dialog the active window with the focus in `campo`, and waits until it is: a
// dialog's shortcuts (function keys) only reach it then, which on a busy machine is a moment
// after it comes up. False when that never happened.
bool foca_no_dialogo(QDialog* dialogo, QWidget* campo);

// A dialog that the scripted keys or clicks did not close (an assertion returned early, a key
// went elsewhere) fails the test on leaving the scope and is closed, never left waiting in its
// exec() for ever.
struct FechaSeAberto {
    QDialog* dialogo;
    const char* passo;
    ~FechaSeAberto();
};

// Types into the box (through its validator, as a keyboard would), then leaves it by Tab.
void digita_e_sai(QWidget* janela, const char* caixa, const QString& texto);
void sai(QWidget* caixa);
void processa_eventos();

template <typename T = QWidget>
T* filho(const QWidget* janela, const char* nome) {
    T* w = janela->findChild<T*>(QString::fromLatin1(nome));
    if (!w) ADD_FAILURE() << "no child named " << nome;
    return w;
}
