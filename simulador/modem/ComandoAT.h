#pragma once
// The commands of one Hayes command line (what follows "AT").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulador::modem {

struct ComandoAT {
    std::string nome;   // "E", "&D", "S12", "D", "+IPR", ...
    std::string valor;  // digits after it; for "S12=5" the "5"; for "D" the dial string
};

// nullopt when the line has something a modem would answer ERROR to.
std::optional<std::vector<ComandoAT>> interpreta_comandos(std::string_view depois_do_at);

}  // namespace simulador::modem
