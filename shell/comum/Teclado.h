// Keyboard conventions of every screen: Enter moves to the next control (a focused push button
// is pressed instead, as on the desktop), and function keys press the screen's bottom buttons.
#pragma once

#include <Qt>

#include <functional>

class QAbstractButton;
class QWidget;

namespace quiral {

// Enter/Return anywhere inside `tela` (up to its window boundary) moves the focus to the next
// control of `tela` and never reaches the edit. A widget inside that must keep Enter (a memo)
// calls libera_enter on itself.
void instala_enter_proximo(QWidget* tela);
void libera_enter(QWidget* widget);
// What Enter does in `tela` from `atual`, for a widget that takes Enter itself and moves on.
void passa_ao_proximo(QWidget* atual, QWidget* tela);

// `tecla` presses `botao` while the focus is inside `tela`; a disabled or hidden button is
// not pressed. Key repeat is off, so holding the key runs the action once.
void liga_tecla(QWidget* tela, Qt::Key tecla, QAbstractButton* botao);
// For keys that are no button's (record navigation F4 to F7).
void liga_tecla(QWidget* tela, Qt::Key tecla, std::function<void()> acao);

// What "Saída" does on a screen: closes its MDI frame when it sits in one, else the screen's
// own window.
void fecha_tela(QWidget* tela);

}  // namespace quiral
