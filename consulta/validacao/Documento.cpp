#include "consulta/validacao/Documento.h"

#include "consulta/validacao/Caracteres.h"
#include "consulta/validacao/Modulo11.h"

#include <algorithm>

namespace validacao {

// Working on bytes is safe: any non-ASCII character is not a digit, so a text holding one
// is refused whatever its length in characters.
bool Valida_documento(std::string_view documento, std::string_view produto) {
    if (produto == PRODUTO_SO_CNPJ && documento.size() != 14) return false;
    if (documento.size() != 11 && documento.size() != 14) return false;
    if (!std::all_of(documento.begin(), documento.end(), E_digito)) return false;

    char primeiro, segundo;
    if (documento.size() == 11) {
        primeiro = Digito_modulo11(documento, {10, 9, 8, 7, 6, 5, 4, 3, 2});
        segundo = Digito_modulo11(documento, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    } else {
        primeiro = Digito_modulo11(documento, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
        segundo = Digito_modulo11(documento, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    }
    // The second digit runs over the typed first one: whenever the first matches, that is
    // the computed one.
    return documento[documento.size() - 2] == primeiro && documento.back() == segundo;
}

std::string Limpa_documento(std::string_view documento) {
    std::string limpo;
    bool tem_digito = false;
    for (char c : documento) {
        if (c == '.' || c == '/' || c == '-' || static_cast<unsigned char>(c) <= ' ') continue;
        tem_digito = tem_digito || E_digito(c);
        limpo += c;
    }
    return tem_digito ? limpo : std::string(documento);
}

}  // namespace validacao
