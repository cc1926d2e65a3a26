// The one source of "today" and "now". Code that dates anything takes a Relogio; tests hand in
// a RelogioFixo so they set the date instead of comparing with the wall clock.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace quiral {

class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const { return QDateTime::currentDateTime(); }
    QDate hoje() const { return agora().date(); }
    QTime hora() const { return agora().time(); }

    // The machine's clock.
    static const Relogio& sistema() {
        static const Relogio relogio;
        return relogio;
    }
};

// A clock that shows what it was set to until it is set again.
class RelogioFixo : public Relogio {
public:
    explicit RelogioFixo(QDateTime momento) : momento_(std::move(momento)) {}
    explicit RelogioFixo(QDate dia, QTime hora = QTime(10, 30)) : momento_(dia, hora) {}
    QDateTime agora() const override { return momento_; }
    void define(QDateTime momento) { momento_ = std::move(momento); }

private:
    QDateTime momento_;
};

}  // namespace quiral
