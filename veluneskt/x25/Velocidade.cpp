/*
 * Turns a one-digit speed code into its rate by using the digit as an index into a fixed table.
 */
#include "veluneskt/x25/Velocidade.h"

#include "veluneskt/x25/Texto.h"

namespace velune::x25 {

std::optional<Velocidade> velocidade_do_codigo(std::string_view codigo) {
    static constexpr Velocidade tabela[] = {
        {110, B110},     {300, B300},     {1200, B1200},   {2400, B2400},   {4800, B4800},
        {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
    };
    codigo = apara(codigo);
    if (codigo.size() != 1 || codigo[0] < '0' || codigo[0] > '9') return std::nullopt;
    // The table's order is the mapping: "7" picks the eighth entry, 38400.
    return tabela[codigo[0] - '0'];
}

}  // namespace velune::x25
