// One unit of work on the shared transaction: done and committed with the context retained, or
// rolled back with the context retained and its error passed on.
#pragma once

#include "db/Banco.h"

#include <exception>
#include <type_traits>

namespace db {

// Runs `trabalho` and commits retaining. When either throws, rolls back retaining (a failing
// rollback is passed over: the work's own error is the one worth reporting) and rethrows.
template <class Trabalho>
auto executa_confirmando(Transacao& transacao, Trabalho&& trabalho) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Trabalho&>>) {
            trabalho();
            transacao.commit_retaining();
        } else {
            auto resultado = trabalho();
            transacao.commit_retaining();
            return resultado;
        }
    } catch (...) {
        try {
            transacao.rollback_retaining();
        } catch (const std::exception&) {
        }
        throw;
    }
}

}  // namespace db
