// Signals as a request to stop, for commands that work in steps.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace quiralctl {

// SIGINT, SIGTERM and SIGHUP ask a long command (a lot, an update download) to stop at its next
// safe point. They are blocked in every thread of the command (each thread started later
// inherits the mask: the database engine's and the bureau's) and taken by one thread of ours:
// the engine's own handlers would swallow them or cut the attachment under work in progress,
// and a handler run in one of the engine's threads interrupts its waits (its detach then
// never ended). Construct it before the first connection.
class VigiaSinais {
public:
    VigiaSinais() {
        sigemptyset(&sinais_);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&sinais_, s);
        pthread_sigmask(SIG_BLOCK, &sinais_, &anterior_);
        vigia_ = std::thread([this] {
            const timespec espera{0, 200'000'000};
            while (!fim_)
                if (sigtimedwait(&sinais_, nullptr, &espera) > 0) parar_ = true;
        });
    }
    ~VigiaSinais() {
        fim_ = true;
        vigia_.join();
        pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
    }
    VigiaSinais(const VigiaSinais&) = delete;
    VigiaSinais& operator=(const VigiaSinais&) = delete;

    const std::atomic<bool>& parar() const { return parar_; }

private:
    sigset_t sinais_{}, anterior_{};
    std::atomic<bool> parar_{false}, fim_{false};
    std::thread vigia_;
};

}  // namespace quiralctl
