#pragma once
// A cancel request that another thread can raise while a call blocks in poll().
// The descriptor becomes readable on request, so waits wake up at once.
#include <atomic>

namespace velune::x25 {

class Cancelamento {
public:
    Cancelamento();
    ~Cancelamento();
    Cancelamento(const Cancelamento&) = delete;
    Cancelamento& operator=(const Cancelamento&) = delete;

    void pede();                 // any thread
    void limpa();                // owner, once the request is handled
    bool pedido() const { return pedido_.load(); }
    int descritor() const { return fd_; }

private:
    int fd_;
    std::atomic<bool> pedido_{false};
};

}  // namespace velune::x25
