// A small program for the signal tests: installs the orderly end, says "pronto" on standard
// output, then waits the way its argument says.
//   laco:   in the event loop; the orderly end exits with code 7
//   passos: without an event loop, looking between steps; exits with code 5 once asked
//   preso:  without an event loop and never looking; only the deadline can end it
#include "shell/comum/EncerramentoPorSinal.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* modo = argc > 1 ? argv[1] : "laco";
    quiral::Encerra_por_sinal(&app, [] { std::_Exit(7); }, std::chrono::seconds(1));
    std::puts("pronto");
    std::fflush(stdout);
    if (std::strcmp(modo, "laco") == 0) return app.exec();
    for (int i = 0; i < 6000; ++i) {
        if (std::strcmp(modo, "passos") == 0 && quiral::Encerramento_pedido()) return 5;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
