/*
 * Waits for a worker thread inside a local event loop and carries its exception back to the
 * caller.
 */
#include "shell/comum/TrabalhoParalelo.h"

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

namespace quiral {

void executa_sem_bloquear(const std::function<void()>& trabalho) {
    std::exception_ptr erro;
    QEventLoop espera;
    std::unique_ptr<QThread> linha(QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    // Queued, so the quit from a job that ends before exec() starts is still delivered.
    QObject::connect(linha.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    linha->start();
    espera.exec();
    linha->wait();
    if (erro) std::rethrow_exception(erro);
}

}  // namespace quiral
