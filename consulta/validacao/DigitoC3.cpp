/*
 * Derives the check digit from the first six bytes alone; whatever follows them is ignored.
 */
#include "consulta/validacao/DigitoC3.h"

#include "consulta/validacao/Caracteres.h"
#include "consulta/validacao/Modulo11.h"

#include <algorithm>

namespace validacao {

std::string Digito_c3(std::string_view numero) {
    if (numero.size() < 6) return {};
    const auto seis = numero.substr(0, 6);
    if (!std::all_of(seis.begin(), seis.end(), E_digito)) return {};
    // For "000001" the sum is 1 * 2 = 2, and 11 - 2 gives "9".
    return std::string(1, Digito_modulo11(seis, {7, 6, 5, 4, 3, 2}));
}

}  // namespace validacao
