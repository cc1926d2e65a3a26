#pragma once
// Command line of the simulator program.
#include <string>
#include <vector>

#include "Bureau.h"

namespace simulador {

struct Opcoes {
    std::string host = "127.0.0.1";
    int porta = 0;                 // 0: any free port
    std::string certificado, chave;  // both set: TLS
    Regras regras = Regras::padrao();
    bool modem = false;
    bool ajuda = false;
};

// Throws std::invalid_argument with a readable message on a bad command line.
Opcoes le_opcoes(const std::vector<std::string>& argumentos);
extern const char* const USO;

}  // namespace simulador
