#pragma once
// ConectarX25's twelve arguments, checked and typed.
#include "veluneskt/x25/Velocidade.h"

#include <string>
#include <variant>
#include <vector>

namespace velune::x25 {

struct ParametrosX25 {
    int porta_com = 0;
    std::string inicializacao;  // as the modem gets it, "AT" first; empty: none
    Velocidade velocidade{};
    std::string numero;         // outside-line prefix and access number
    bool pulso = false;
    std::string nui;
    std::string senha_nui;
    std::string dte;
};

constexpr size_t ARGUMENTOS_CONECTAR = 12;

// The parameters, or the reason (UTF-8) they cannot be used. Login and password (7, 8) and
// the fixed "2" and "0" (10, 11) are not needed on the line: the bureau login travels in
// each consultation.
std::variant<ParametrosX25, std::string> interpreta(const std::vector<std::string>& args12);

}  // namespace velune::x25
