#include "bureau/ExecutorChamada.h"

#include "shell/comum/DiarioEventos.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quiral::bureau {

namespace {

// The log's line for one call: the bureau's status code and the time it took, never the
// request or the page (they hold third parties' data and the operator's password).
void Registra_desfecho(const std::string& resultado, const std::string& erro,
                       std::chrono::steady_clock::time_point inicio) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    if (!erro.empty()) {
        DiarioEventos::registra("bureau", "chamada falhou em " + std::to_string(ms.count()) + " ms: " + erro);
        return;
    }
    std::string situacao;
    for (char c : resultado.substr(0, 3)) {
        if (c < '0' || c > '9') break;
        situacao += c;
    }
    DiarioEventos::registra("bureau", "chamada respondida em " + std::to_string(ms.count()) + " ms, situação " +
                                          (situacao.empty() ? std::string("não numérica") : situacao));
}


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
        bool ocupada;
        {
            std::lock_guard trava(mutex_);
            fim_ = true;
            ocupada = executando_;
        }
        cv_.notify_one();
        // A call abandoned at exit may still be inside the library: the process ends without it.
        if (ocupada)
            thread_.detach();
        else if (thread_.joinable())
            thread_.join();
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
                executando_ = true;
            }
            tarefa();
            std::lock_guard trava(mutex_);
            executando_ = false;
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::function<void()> tarefa_;
    bool fim_ = false;
    bool executando_ = false;
    std::thread thread_;
};

// What the worker and the waiting thread share. Owned by both, so an abandoned call can still
// finish writing into it after the waiter has gone.
struct Entrega {
    std::mutex mutex;
    std::condition_variable pronta_cv;
    bool pronta = false;
    std::string resultado;
    std::exception_ptr erro;
    QEventLoop* espera = nullptr;   // null once the waiter has left
};

}  // namespace

bool ExecutorChamada::em_andamento() { return ocupado.load(); }

std::string ExecutorChamada::executa(std::function<std::string()> chamada, const std::function<void()>& cancela,
                                     std::chrono::milliseconds prazo_saida) {
    bool livre = false;
    if (!ocupado.compare_exchange_strong(livre, true)) throw ChamadaEmAndamento();

    auto entrega = std::make_shared<Entrega>();
    QEventLoop espera;
    entrega->espera = &espera;
    // Cleared under the lock before `espera` goes: the worker posts to it only while it exists,
    // and the loop's destruction drops an event already posted.
    struct Saida {
        std::shared_ptr<Entrega> e;
        ~Saida() {
            std::lock_guard trava(e->mutex);
            e->espera = nullptr;
        }
    } saida{entrega};

    Trabalhador::instancia().entrega([entrega, chamada = std::move(chamada)] {
        std::string resultado;
        std::exception_ptr erro;
        const auto inicio = std::chrono::steady_clock::now();
        try {
            resultado = chamada();  // copied at once: the library's buffer is reused by its next call
            Registra_desfecho(resultado, {}, inicio);
        } catch (const std::exception& e) {
            erro = std::current_exception();
            Registra_desfecho({}, e.what(), inicio);
        } catch (...) {
            erro = std::current_exception();
        }
        std::lock_guard trava(entrega->mutex);
        entrega->resultado = std::move(resultado);
        entrega->erro = erro;
        entrega->pronta = true;
        entrega->pronta_cv.notify_all();
        // The lot is free again as soon as the call has returned, even when nobody waits any more.
        if (entrega->espera)
            QMetaObject::invokeMethod(entrega->espera, [e = entrega->espera] { e->quit(); }, Qt::QueuedConnection);
        else
            ocupado = false;
    });

    const auto pronta = [&] {
        std::lock_guard trava(entrega->mutex);
        return entrega->pronta;
    };
    while (!pronta()) {
        espera.exec();
        if (pronta()) break;
        // The loop ended without the worker's word: the application was told to quit, and every
        // further exec() would return at once. Ask the call to stop and wait a bounded time.
        if (cancela) cancela();
        std::unique_lock trava(entrega->mutex);
        if (!entrega->pronta_cv.wait_for(trava, prazo_saida, [&] { return entrega->pronta; })) {
            entrega->espera = nullptr;   // the worker frees the runner when it returns
            throw ChamadaAbandonada();
        }
        ocupado = false;
        throw ChamadaAbandonada();
    }
    ocupado = false;
    if (entrega->erro) std::rethrow_exception(entrega->erro);
    return entrega->resultado;
}

}  // namespace quiral::bureau
