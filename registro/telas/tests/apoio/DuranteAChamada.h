// Test support for the registration screens: runs a step from inside the bureau call under way
// (the call runner's nested loop), as an operator acting while the window waits for the answer.
#pragma once

#include "bureau/ExecutorChamada.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <stdexcept>

namespace registro::teste {

class DuranteAChamada {
public:
    explicit DuranteAChamada(std::function<void()> passo) : passo_(std::move(passo)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!quiral::bureau::ExecutorChamada::em_andamento()) return;
            timer_.stop();
            executado_ = true;
            try {
                passo_();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "during the call: " << e.what();
            }
        });
        timer_.start();
    }
    bool executado() const { return executado_; }

private:
    std::function<void()> passo_;
    QTimer timer_;
    bool executado_ = false;
};

}  // namespace registro::teste
