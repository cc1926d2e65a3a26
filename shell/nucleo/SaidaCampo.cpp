#include "shell/nucleo/SaidaCampo.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "shell/comum/Erro.h"
#include "shell/comum/FronteiraErro.h"

namespace nucleo {

namespace {
const char* const SUSPENSO = "quiral_saida_suspensa";
const char* const EM_ACAO = "quiral_saida_em_acao";

bool suspenso(QWidget* campo) {
    QWidget* janela = campo->window();
    return !janela->isVisible() || janela->property(SUSPENSO).toBool();
}

// While a box's action runs, focus moves it makes (putting the focus back on the refused box)
// are not "leaving" for the box that had just received the focus: that box never really got
// it, as when the refusal happens before the focus arrives.
bool em_acao(QWidget* campo) { return campo->window()->property(EM_ACAO).toBool(); }
}  // namespace

SaidaCampo::SaidaCampo(QWidget* campo, std::function<void()> acao)
    : QObject(campo), campo_(campo), acao_(std::move(acao)) {
    campo->installEventFilter(this);
}

SaidaCampo* SaidaCampo::instala(QWidget* campo, std::function<void()> acao) {
    return new SaidaCampo(campo, std::move(acao));
}

void SaidaCampo::suspende(QWidget* janela, bool valor) { janela->setProperty(SUSPENSO, valor); }

bool SaidaCampo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == campo_ && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
            !suspenso(campo_) && !em_acao(campo_)) {
            QPointer<QWidget> campo = campo_;
            QTimer::singleShot(0, this, [this, campo] {
                if (!campo || suspenso(campo)) return;
                QPointer<QWidget> janela = campo->window();
                janela->setProperty(EM_ACAO, true);
                quiral::executa_acao(janela, acao_);
                // Focus events the action caused are delivered by now; later ones count again.
                if (janela) janela->setProperty(EM_ACAO, false);
            });
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace nucleo
