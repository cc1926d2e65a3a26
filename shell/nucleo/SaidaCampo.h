// "Leaving a box": runs an action when the focus moves from a control to another control of
// the same window (Tab, Enter, a click), but not when the window merely loses activation to a
// message box or a menu. The action runs right after the focus change has settled, inside the
// error boundary, so it may move the focus back and raise its refusal.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace nucleo {

class SaidaCampo : public QObject {
    Q_OBJECT
public:
    // Installs itself on `campo` and is owned by it.
    static SaidaCampo* instala(QWidget* campo, std::function<void()> acao);

    // While suspended (the window is closing) leaving the box does nothing.
    static void suspende(QWidget* janela, bool suspenso);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    SaidaCampo(QWidget* campo, std::function<void()> acao);
    QWidget* campo_;
    std::function<void()> acao_;
};

}  // namespace nucleo
