#pragma once
// Command line of the simulator program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simulador/Bureau.h"

namespace simulador {

struct Opcoes {
    std::string host = "127.0.0.1";
    int porta = 0;                 // 0: any free port
    std::string certificado, chave;  // both set: TLS
    Regras regras = Regras::padrao();
    bool modem = false;
    bool ajuda = false;
};

// Options of other parts (the modem simulator's): given a name and its value, true when taken.
using OutraOpcao = std::function<bool(std::string_view nome, std::string_view valor)>;

// Throws std::invalid_argument with a readable message on a bad command line.
Opcoes le_opcoes(const std::vector<std::string>& argumentos, const OutraOpcao& outra = {});
extern const char* const USO;

}  // namespace simulador
