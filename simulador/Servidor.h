#pragma once
// The simulator's HTTP(S) side: POST /velune/<op> answered by the Bureau, with the
// transport faults (latency, hang, dropped answer) carried out here.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "simulador/Bureau.h"

namespace httplib { class Server; }

namespace simulador {

class Servidor {
public:
    // Plain HTTP without certificate and key, HTTPS with them.
    Servidor(Bureau& bureau, const std::string& certificado = {}, const std::string& chave = {});
    ~Servidor();

    // Binds to host:porta (0 picks a free port); returns the port. Throws std::runtime_error.
    int abre(const std::string& host, int porta);
    std::string endereco() const;  // "http://127.0.0.1:PORT" or https
    void serve();                  // blocks until para()
    void para();                   // any thread; wakes hung answers too

private:
    void rotas();
    // Waits up to `tempo` (forever when negative); false when the server is stopping.
    bool espera(std::chrono::milliseconds tempo);

    Bureau& bureau_;
    bool tls_;
    std::unique_ptr<httplib::Server> http_;
    std::string host_;
    int porta_ = 0;
    std::mutex mutex_;
    std::condition_variable parar_cv_;
    bool parando_ = false;
    std::set<std::string> conexoes_;  // "address port" of each client connection seen
    long requisicoes_ = 0;
};

}  // namespace simulador
