// The message seam's back-end for the GUI programs: QMessageBox, with Portuguese button texts.
#pragma once

#include "shell/comum/Mensagem.h"

class QMessageBox;
class QWidget;

namespace quiral {

class MensagemQt : public Mensagem {
public:
    Botao mostra(const Caixa& caixa) override;

    // Makes message boxes the seam's default; a GUI program calls it at start, after creating
    // its QApplication. QUIRAL_MENSAGENS still wins, and without a QApplication the default
    // stays MensagemTerminal.
    static void torna_padrao();

    // Icon, caption, text, buttons, default and escape button, without showing it.
    static void monta(QMessageBox& caixa_qt, const Caixa& caixa);
    // The button chosen; a box closed without a button counts as No when it has one.
    static Botao resposta(const QMessageBox& caixa_qt, const Caixa& caixa);

private:
    static void devolve_foco(QWidget* foco);
};

}  // namespace quiral
