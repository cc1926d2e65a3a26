#include "SaidaCampo.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "shell/comum/Erro.h"

namespace {
const char* const SUSPENSO = "quiral_saida_suspensa";

bool suspenso(QWidget* campo) {
    QWidget* janela = campo->window();
    return !janela->isVisible() || janela->property(SUSPENSO).toBool();
}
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
            !suspenso(campo_)) {
            QPointer<QWidget> campo = campo_;
            QTimer::singleShot(0, this, [this, campo] {
                if (!campo || suspenso(campo)) return;
                quiral::executa_acao(campo->window(), acao_);
            });
        }
    }
    return QObject::eventFilter(objeto, evento);
}
