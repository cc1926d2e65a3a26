#pragma once
// The control panel's speed codes "0".."9" (110 to 115200 bit/s).
#include <termios.h>

#include <optional>
#include <string_view>

namespace velune::x25 {

struct Velocidade {
    int bits_por_segundo;
    speed_t constante;  // termios Bnnn
};

// nullopt for anything but one digit (blanks around it allowed: the column is CHAR).
std::optional<Velocidade> velocidade_do_codigo(std::string_view codigo);

}  // namespace velune::x25
