/*
 * Shows a Caixa as a modal QMessageBox and translates the click back into a Botao. Building the
 * box and reading its answer are separate static steps, so both can be used without running the
 * modal loop. Between them, mostra() runs the box and then gives the keyboard focus back to the
 * widget that had it.
 */
#include "shell/comum/MensagemQt.h"

#include "shell/comum/MensagemTerminal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace quiral {

void MensagemQt::torna_padrao() {
    Mensagem::define_padrao([]() -> std::unique_ptr<Mensagem> {
        // The check runs when the default is built, not when it is registered, so what counts is
        // whether a QApplication exists at the first box.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) return std::make_unique<MensagemQt>();
        return std::make_unique<MensagemTerminal>();
    });
}

Botao MensagemQt::mostra(const Caixa& caixa) {
    const auto* pai = qobject_cast<const QWidget*>(caixa.pai);
    QMessageBox caixa_qt(pai ? pai->window() : QApplication::activeWindow());
    monta(caixa_qt, caixa);
    // Taken before exec() moves the focus to the box; the QPointer turns null if the widget is
    // destroyed while the modal loop runs.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    caixa_qt.exec();
    devolve_foco(foco);
    return resposta(caixa_qt, caixa);
}

// Without a window manager's help (X11 leaves the input focus where the box was), the window
// under the box is not made active again and the screen's own keys stop reaching it; the
// field that had the focus gets it back with its window.
void MensagemQt::devolve_foco(QWidget* foco) {
    // A field deleted or hidden while the box was open, for instance because its screen closed,
    // gets no focus back.
    if (!foco || !foco->isVisible()) return;
    foco->window()->activateWindow();
    foco->setFocus(Qt::ActiveWindowFocusReason);
}

void MensagemQt::monta(QMessageBox& caixa_qt, const Caixa& caixa) {
    switch (caixa.tipo) {
        case TipoCaixa::Pergunta: caixa_qt.setIcon(QMessageBox::Question); break;
        case TipoCaixa::Aviso: caixa_qt.setIcon(QMessageBox::Information); break;
        case TipoCaixa::Alerta: caixa_qt.setIcon(QMessageBox::Warning); break;
        case TipoCaixa::Erro: caixa_qt.setIcon(QMessageBox::Critical); break;
    }
    caixa_qt.setWindowTitle(caixa.titulo);
    caixa_qt.setText(caixa.texto);
    for (const Botao botao : caixa.botoes) {
        const bool recusa = botao == Botao::Nao || botao == Botao::Cancela;
        QPushButton* b = caixa_qt.addButton(nome_botao(botao), recusa ? QMessageBox::RejectRole
                                                                      : QMessageBox::AcceptRole);
        // The enum value travels with the button, so reading the answer does not depend on the
        // caption.
        b->setProperty("quiral_botao", static_cast<int>(botao));
        if (botao == caixa.padrao) caixa_qt.setDefaultButton(b);
        // Escape picks the refusal, or the sole button of a notice. With both Não and Cancelar
        // present, the later one in the list wins.
        if (recusa || caixa.botoes.size() == 1) caixa_qt.setEscapeButton(b);
    }
}

Botao MensagemQt::resposta(const QMessageBox& caixa_qt, const Caixa& caixa) {
    if (const auto* clicado = caixa_qt.clickedButton()) {
        const QVariant botao = clicado->property("quiral_botao");
        if (botao.isValid()) return static_cast<Botao>(botao.toInt());
    }
    // Reached when no button of ours was clicked; a box without Não then yields Nenhum, which
    // callers must not take for consent.
    return caixa.botoes.contains(Botao::Nao) ? Botao::Nao : Botao::Nenhum;
}

}  // namespace quiral
