/*
 * Repeats a piece of work, with a pause of 250 ms after each accepted error, and checks before
 * every attempt whether it is still to be done.
 */
#include "launcher/EsperaConflito.h"

#include <thread>

namespace migracao {

bool repete_em_conflito(const std::function<bool()>& pendente, const std::function<void()>& tenta,
                        Repetivel repetivel, std::chrono::milliseconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    for (;;) {
        // Stands outside the try, so an error from the check itself is passed on at once.
        if (!pendente()) return false;
        try {
            tenta();
            return true;
        } catch (const db::ErroBanco& erro) {
            // The limit is looked at only after a failure; an attempt under way isn't cut short.
            if (!repetivel(erro) || std::chrono::steady_clock::now() >= fim) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace migracao
