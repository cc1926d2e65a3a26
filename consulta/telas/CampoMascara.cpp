#include "consulta/telas/CampoMascara.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace consulta {

CampoMascara::CampoMascara(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { digitado_ = true; });
}

CampoMascara* CampoMascara::instala(QLineEdit* edit) { return new CampoMascara(edit); }

bool CampoMascara::vazio(const QLineEdit* edit) {
    if (edit->inputMask().isEmpty()) return edit->text().isEmpty();
    for (QChar c : edit->text())
        if (c.isLetterOrNumber()) return false;
    return true;
}

void CampoMascara::posiciona(bool pelo_teclado) {
    if (vazio(edit_)) {
        edit_->deselect();
        edit_->setCursorPosition(0);
    } else if (pelo_teclado) {
        edit_->selectAll();
    }
}

bool CampoMascara::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != edit_ || evento->type() != QEvent::FocusIn) return false;
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    // Coming back to the window, or from a popup, the operator carries on where the cursor was.
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
    const bool pelo_teclado = razao != Qt::MouseFocusReason;
    digitado_ = false;
    if (pelo_teclado) posiciona(true);
    // Again once the events already queued are done: storing the edit just left shows the record
    // again, and a click places the cursor after the focus arrived.
    QTimer::singleShot(0, this, [this, pelo_teclado] {
        if (edit_->hasFocus() && !digitado_) posiciona(pelo_teclado);
    });
    return false;
}

}  // namespace consulta
