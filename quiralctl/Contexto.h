// What a quiralctl command receives. A command is one function `int f(Contexto&)` that returns
// the process exit code; it lives in the folder of the feature it serves.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quiralctl {

inline constexpr int saida_ok = 0;
inline constexpr int saida_falha = 1;   // the operation failed
inline constexpr int saida_uso = 2;     // bad arguments

struct Contexto {
    std::vector<std::string> argumentos;   // after the command's name; "--pasta DIR" removed
    std::istream& entrada;
    std::ostream& saida;
    std::ostream& erro;
    std::filesystem::path pasta;           // install folder: --pasta, QUIRAL_HOME or beside quiralctl
    std::filesystem::path pasta_programa;  // folder holding quiralctl itself
};

using FuncaoComando = int (*)(Contexto&);

}  // namespace quiralctl
