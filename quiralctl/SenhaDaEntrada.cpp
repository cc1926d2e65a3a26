/*
 * Takes one line and strips trailing carriage returns too; an empty line gives an empty password,
 * a failed read throws.
 */
#include "quiralctl/SenhaDaEntrada.h"

#include <stdexcept>

namespace quiralctl {

std::string Senha_da_entrada(std::istream& entrada) {
    std::string linha;
    if (!std::getline(entrada, linha)) throw std::runtime_error("nenhuma senha na entrada padrão.");
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.pop_back();
    return linha;
}

}  // namespace quiralctl
