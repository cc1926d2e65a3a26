#include "bureau/ChamadaJanela.h"

#include "bureau/ExecutorChamada.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace quiral::bureau {
namespace {

// The window holding the call, program-wide (one modem, one kept connection).
QPointer<ChamadaJanela>& vigente() {
    static QPointer<ChamadaJanela> v;
    return v;
}

// What the operator sees of the window: its MDI frame when it sits in one.
QWidget* moldura(QWidget* janela) {
    if (auto* m = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) return m;
    return janela;
}

}  // namespace

ChamadaJanela::ChamadaJanela(QWidget* janela, AoFechar modo) : QObject(janela), janela_(janela), modo_(modo) {
    janela_->installEventFilter(this);
}

ChamadaJanela::~ChamadaJanela() {
    if (vigente() == this) vigente() = nullptr;
}

bool ChamadaJanela::alguma_em_andamento() { return vigente() || ExecutorChamada::em_andamento(); }

void ChamadaJanela::libera(QWidget* widget) { liberados_.emplace_back(widget); }

bool ChamadaJanela::liberado(const QWidget* widget) const {
    return std::any_of(liberados_.begin(), liberados_.end(),
                       [widget](const QPointer<QWidget>& l) { return l && (l == widget || l->isAncestorOf(widget)); });
}

// Disables what holds no freed widget; goes down into what does.
void ChamadaJanela::trava(QWidget* pai) {
    for (QWidget* filho : pai->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (filho->isWindow() || liberado(filho) || filho->testAttribute(Qt::WA_ForceDisabled)) continue;
        const bool contem_liberado = std::any_of(liberados_.begin(), liberados_.end(),
                                                 [filho](const QPointer<QWidget>& l) { return l && filho->isAncestorOf(l); });
        if (contem_liberado) {
            trava(filho);
        } else {
            filho->setEnabled(false);
            travados_.emplace_back(filho);
        }
    }
}

void ChamadaJanela::inicia() {
    if (ativa_ || alguma_em_andamento()) throw ChamadaEmAndamento();
    ativa_ = true;
    fechar_ = false;
    vigente() = this;
    QWidget* foco = QApplication::focusWidget();
    foco_ = foco && janela_->isAncestorOf(foco) ? foco : janela_->focusWidget();
    // The focus rests on the window itself: its Esc reaches it, and nothing typed goes anywhere.
    janela_->setFocus(Qt::OtherFocusReason);
    trava(janela_);
}

void ChamadaJanela::termina() {
    if (!ativa_) return;
    ativa_ = false;
    if (vigente() == this) vigente() = nullptr;
    for (auto& w : travados_)
        if (w) w->setEnabled(true);
    travados_.clear();
    if (foco_ && foco_->isEnabled() && foco_->isVisible() && janela_->focusWidget() == janela_)
        foco_->setFocus(Qt::OtherFocusReason);
    foco_ = nullptr;
    if (fechar_) QTimer::singleShot(0, this, [this] { fecha_janela(); });
}

void ChamadaJanela::pede_fechamento() {
    fechar_ = true;
    if (modo_ == AoFechar::Interrompe) moldura(janela_)->hide();
    if (ao_pedir_fechamento_) ao_pedir_fechamento_();
}

void ChamadaJanela::fecha_janela() {
    fechar_ = false;
    moldura(janela_)->close();
}

bool ChamadaJanela::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != janela_ || !ativa_) return false;
    switch (evento->type()) {
    case QEvent::Close:
        evento->ignore();
        if (!fechar_) pede_fechamento();
        return true;
    case QEvent::ShortcutOverride:
        // Taken by the window: none of its shortcuts, nor the main window's, fires meanwhile.
        evento->accept();
        return true;
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape && !tecla->isAutoRepeat() && ao_esc_) ao_esc_();
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

}  // namespace quiral::bureau
