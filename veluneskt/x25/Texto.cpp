/*
 * Small checks and trimming for text that will be sent to the modem or the PAD.
 */
#include "veluneskt/x25/Texto.h"

namespace velune::x25 {

// Returns a view into the argument, which must outlive it: "  ab " gives inicio 2 and fim 3, hence
// "ab".
std::string_view apara(std::string_view texto) {
    const char* brancos = " \t";
    size_t inicio = texto.find_first_not_of(brancos);
    if (inicio == std::string_view::npos) return {};
    size_t fim = texto.find_last_not_of(brancos);
    return texto.substr(inicio, fim - inicio + 1);
}

bool tem_controle(std::string_view texto) {
    // unsigned char keeps accented bytes above 0x7f from turning negative and passing for
    // controls.
    for (unsigned char c : texto)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// Needs at least one digit: "0,555-1234" passes, "(--)" and an empty text do not.
bool discagem_valida(std::string_view numero) {
    bool algum_digito = false;
    for (char c : numero) {
        if (c >= '0' && c <= '9') {
            algum_digito = true;
            continue;
        }
        switch (c) {
            case '*': case '#': case ',': case 'W': case 'w': case ' ': case '-': case '(': case ')': case '.':
                continue;
            default:
                return false;
        }
    }
    return algum_digito;
}

}  // namespace velune::x25
