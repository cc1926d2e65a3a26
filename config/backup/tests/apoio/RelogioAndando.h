// A test clock whose every reading is one minute later than the one before, so that the log
// rows of one run come in a known order.
#pragma once

#include "shell/comum/Relogio.h"

class RelogioAndando : public quiral::Relogio {
public:
    explicit RelogioAndando(QDateTime inicio) : momento_(std::move(inicio)) {}
    QDateTime agora() const override {
        const QDateTime agora = momento_;
        momento_ = momento_.addSecs(60);
        return agora;
    }

private:
    mutable QDateTime momento_;
};
