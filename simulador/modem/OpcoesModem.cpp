/*
 * Sets one field of the modem options from an option name and its text, converting durations to
 * milliseconds, and tells the caller whether the name was known.
 */
#include "simulador/modem/OpcoesModem.h"

#include <charconv>
#include <stdexcept>

namespace simulador {

namespace {

std::chrono::milliseconds milissegundos(std::string_view nome, std::string_view valor) {
    long long n = 0;
    auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    // The number must fill the whole text: for "50ms" from_chars reads 50 but stops at the "m", so
    // it is refused. Empty text and numbers too big for long long are caught by the error code.
    if (erro != std::errc() || fim != valor.data() + valor.size() || n < 0)
        throw std::invalid_argument(std::string(nome) + ": número inválido \"" + std::string(valor) + "\"");
    return std::chrono::milliseconds(n);
}

}  // namespace

bool aplica_opcao_modem(OpcoesModem& o, std::string_view nome, std::string_view valor) {
    if (nome == "--nui") o.nui = valor;
    else if (nome == "--senha-nui") o.senha_nui = valor;
    else if (nome == "--dte") o.dte = valor;
    else if (nome == "--discagem-ms") o.tempo_discagem = milissegundos(nome, valor);
    else if (nome == "--discagem-lenta-ms") o.discagem_lenta = milissegundos(nome, valor);
    else if (nome == "--guarda-ms") o.guarda = milissegundos(nome, valor);
    else return false;
    return true;
}

}  // namespace simulador
