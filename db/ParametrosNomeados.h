// Turns ":NAME" parameters into the engine's positional "?" markers.
#pragma once

#include <string>
#include <vector>

namespace db {

struct SqlPosicional {
    std::string sql;                  // the text with each :NAME replaced by ?
    std::vector<std::string> nomes;   // upper-case name of each ? in order (names may repeat)
};

// Quoted strings, quoted identifiers and comments are copied untouched.
SqlPosicional converte_parametros(const std::string& sql);

std::string maiusculas(std::string texto);

}  // namespace db
