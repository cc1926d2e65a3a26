// A password given on standard input, so it never shows in the process list.
#pragma once

#include <istream>
#include <string>

namespace quiralctl {

// The first line of `entrada`, without its line end. Throws when there is none.
std::string Senha_da_entrada(std::istream& entrada);

}  // namespace quiralctl
