/*
 * Backs a cancel request with an eventfd, which stays readable from pede() until limpa() drains
 * it.
 */
#include "veluneskt/x25/Cancelamento.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace velune::x25 {

// Non-blocking, so the loop in limpa() ends on an empty counter instead of hanging.
Cancelamento::Cancelamento() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

Cancelamento::~Cancelamento() { close(fd_); }

void Cancelamento::pede() {
    pedido_.store(true);
    uint64_t um = 1;
    [[maybe_unused]] auto n = write(fd_, &um, sizeof um);
}

void Cancelamento::limpa() {
    uint64_t valor;
    while (read(fd_, &valor, sizeof valor) > 0) {}
    pedido_.store(false);
}

}  // namespace velune::x25
