// Splits an SQL script kept as text into the statements the engine runs one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace esquema {

// A statement ends with ';' at the end of a line; lines starting with "--" are comments.
// Statements keep their own line breaks; blank ones are dropped.
std::vector<std::string> separa_comandos(std::string_view script);

}  // namespace esquema
