// simulador: the bureau for development, tests and demos.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "simulador/Bureau.h"
#include "simulador/Opcoes.h"
#include "simulador/Servidor.h"
#ifdef QUIRAL_COM_MODEM
#include "simulador/modem/Modem.h"
#endif

int main(int argc, char** argv) {
    simulador::Opcoes opcoes;
#ifdef QUIRAL_COM_MODEM
    simulador::OpcoesModem opcoes_modem;
    auto opcao_modem = [&](std::string_view nome, std::string_view valor) {
        return simulador::aplica_opcao_modem(opcoes_modem, nome, valor);
    };
#else
    simulador::OutraOpcao opcao_modem;
#endif
    try {
        opcoes = simulador::le_opcoes({argv + 1, argv + argc}, opcao_modem);
    } catch (const std::exception& e) {
        std::cerr << "simulador: " << e.what() << "\n" << simulador::USO;
        return 2;
    }
    if (opcoes.ajuda) {
        std::cout << simulador::USO;
        return 0;
    }
    // Signals are taken by one thread with sigwait, so every other thread keeps them blocked.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Static: the modem simulator's thread lives until the process ends and keeps using it.
        static simulador::Bureau bureau(opcoes.regras);
        simulador::Servidor servidor(bureau, opcoes.certificado, opcoes.chave);
        servidor.abre(opcoes.host, opcoes.porta);
        std::cout << servidor.endereco() << std::endl;
#ifdef QUIRAL_COM_MODEM
        // Second line: the modem's device path, for whoever drives the X.25 side.
        if (opcoes.modem) std::cout << simulador::inicia_modem(bureau, opcoes_modem) << std::endl;
#else
        if (opcoes.modem) std::cerr << "simulador: o simulador de modem não faz parte desta compilação\n";
#endif
        std::atomic<bool> terminou{false}, sinalizado{false};
        std::thread vigia([&] {
            int sinal = 0;
            sigwait(&sinais, &sinal);
            sinalizado = true;
            if (terminou) return;
            servidor.para();
            // Idle kept-alive connections would hold the server's workers until their own
            // time-out; give answers in flight a moment, then leave without waiting for them.
            for (int i = 0; i < 50 && !terminou; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!terminou) {
                std::fflush(nullptr);
                std::_Exit(0);
            }
        });
        servidor.serve();
        terminou = true;
        // serve() may also end on its own (socket failure): wake the watcher to finish.
        if (!sinalizado) pthread_kill(vigia.native_handle(), SIGTERM);
        vigia.join();
    } catch (const std::exception& e) {
        std::cerr << "simulador: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
