// Turning Firebird status vectors into ErroBanco.
#pragma once

#include "db/Banco.h"

#include <firebird/Interface.h>

#include <utility>

namespace db {

Firebird::IMaster* mestre();   // the client library's entry point, after prepara_motor()

ErroBanco erro_do_status(const Firebird::IStatus* status);

// The engine's codes that mean the attachment is gone or could not be reached.
bool codigo_de_conexao_perdida(intptr_t gds);
// Whether any code of a status vector is one of them.
bool status_de_conexao_perdida(const intptr_t* vetor);

// A status wrapper that lives as long as its owner and throws Firebird::FbException.
class StatusFb {
public:
    StatusFb() : wrapper_(mestre()->getStatus()) {}
    ~StatusFb() { wrapper_.dispose(); }
    StatusFb(const StatusFb&) = delete;
    StatusFb& operator=(const StatusFb&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs API calls, rethrowing the engine's errors as ErroBanco.
template <class F>
decltype(auto) protege(F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const Firebird::FbException& e) {
        throw erro_do_status(e.getStatus());
    }
}

}  // namespace db
