#include "ExecutorChamada.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace quiral::bureau {

namespace {

std::atomic<bool> ocupado{false};

// One long-lived thread for every bureau call: the library keeps its connection per
// thread, so a fresh thread per call would open a new connection each time.
class Trabalhador {
public:
    static Trabalhador& instancia() {
        static Trabalhador t;
        return t;
    }

    void entrega(std::function<void()> tarefa) {
        {
            std::lock_guard trava(mutex_);
            tarefa_ = std::move(tarefa);
        }
        cv_.notify_one();
    }

    ~Trabalhador() {
        {
            std::lock_guard trava(mutex_);
            fim_ = true;
        }
        cv_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    Trabalhador() : thread_([this] { laco(); }) {}

    void laco() {
        for (;;) {
            std::function<void()> tarefa;
            {
                std::unique_lock trava(mutex_);
                cv_.wait(trava, [&] { return fim_ || tarefa_; });
                if (!tarefa_) return;
                tarefa = std::move(tarefa_);
                tarefa_ = nullptr;
            }
            tarefa();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::function<void()> tarefa_;
    bool fim_ = false;
    std::thread thread_;
};

}  // namespace

bool ExecutorChamada::em_andamento() { return ocupado.load(); }

std::string ExecutorChamada::executa(const std::function<std::string()>& chamada) {
    bool livre = false;
    if (!ocupado.compare_exchange_strong(livre, true)) throw ChamadaEmAndamento();
    struct Libera {
        ~Libera() { ocupado = false; }
    } libera;

    QEventLoop espera;
    std::string resultado;
    std::exception_ptr erro;
    bool concluida = false;  // written and read on this thread only

    Trabalhador::instancia().entrega([&] {
        try {
            resultado = chamada();  // copied at once: the library's buffer is reused by its next call
        } catch (...) {
            erro = std::current_exception();
        }
        // Last touch of this frame from the worker: the rest runs on the waiting thread, which
        // cannot leave before it has run.
        QMetaObject::invokeMethod(
            &espera,
            [&] {
                concluida = true;
                espera.quit();
            },
            Qt::QueuedConnection);
    });
    while (!concluida) espera.exec();
    if (erro) std::rethrow_exception(erro);
    return resultado;
}

}  // namespace quiral::bureau
