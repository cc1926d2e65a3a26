/*
 * Splits UTF-8 text into views of one character each, and builds counting and copying on that
 * split. The views point into the caller's text, which must outlive them; only the copies own
 * their bytes. Trimming works on single bytes instead, since blanks and control characters are
 * ASCII.
 */
#include "consulta/validacao/Caracteres.h"

namespace validacao {

namespace {

bool e_continuacao(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many continuation bytes a byte announces: 0 for ASCII and for any malformed byte.
std::size_t continuacoes(char c) {
    // Unsigned, because a plain char may be negative from 0x80 up and would miss these ranges.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && b <= 0xDF) return 1;
    if (b >= 0xE0 && b <= 0xEF) return 2;
    if (b >= 0xF0 && b <= 0xF7) return 3;
    return 0;
}

}  // namespace

std::vector<std::string_view> Divide_caracteres(std::string_view texto) {
    std::vector<std::string_view> caracteres;
    std::size_t i = 0;
    while (i < texto.size()) {
        // The announced length is only an upper limit. Bytes C3 A9 give one character, but C3
        // followed by "1" stops at once and gives two, so the digit is not swallowed.
        const std::size_t limite = i + 1 + continuacoes(texto[i]);
        std::size_t fim = i + 1;
        while (fim < limite && fim < texto.size() && e_continuacao(texto[fim])) ++fim;
        caracteres.push_back(texto.substr(i, fim - i));
        i = fim;
    }
    return caracteres;
}

std::size_t Conta_caracteres(std::string_view texto) { return Divide_caracteres(texto).size(); }

std::string Copia_caracteres(std::string_view texto, std::size_t inicio, std::size_t quantos) {
    return Copia_caracteres(Divide_caracteres(texto), inicio, quantos);
}

std::string Copia_caracteres(const std::vector<std::string_view>& caracteres, std::size_t inicio,
                             std::size_t quantos) {
    std::string copia;
    for (std::size_t i = inicio; i < caracteres.size() && i < inicio + quantos; ++i)
        copia += caracteres[i];
    return copia;
}

std::string_view Apara(std::string_view texto) {
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

}  // namespace validacao
