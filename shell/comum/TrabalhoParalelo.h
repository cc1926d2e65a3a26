// Runs a blocking job (a service call, a transfer) on a thread of its own while the calling
// window's thread keeps processing events, so the window paints and its queued updates arrive.
// The job's exception, if any, is rethrown here.
#pragma once

#include <functional>

namespace quiral {

void executa_sem_bloquear(const std::function<void()>& trabalho);

}  // namespace quiral
