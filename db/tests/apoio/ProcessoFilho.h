// Runs a child program (isql-fb, gbak, a helper) with the layer's engine environment.
#pragma once

#include <string>
#include <vector>

namespace db::teste {

struct ResultadoProcesso {
    int codigo = -1;      // exit status, or -1 when it did not exit normally
    std::string saida;    // standard output and error together
};

// argv[0] is looked up in PATH. The child gets only PATH, HOME, db::ambiente_motor() and
// `extras` ("NAME=value"), and reads `entrada` as its standard input.
ResultadoProcesso executa_processo(const std::vector<std::string>& argv, const std::string& entrada = "",
                                   const std::vector<std::string>& extras = {});

}  // namespace db::teste
