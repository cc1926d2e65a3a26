/*
 * Matches expected texts against a buffer that outlives each call: espera() consumes up to the end
 * of a match, and what follows stays for resto_da_linha() or the next wait. Deadlines are fixed
 * once at entry, so arriving data does not extend them.
 */
#include "veluneskt/x25/Dialogo.h"

namespace velune::x25 {

Espera Dialogo::envia(std::string_view bytes, std::chrono::milliseconds limite) {
    pendente_.clear();
    return porta_.escreve(bytes, Relogio::now() + limite, cancelamento_);
}

Dialogo::Achado Dialogo::espera(const std::vector<std::string_view>& textos, std::chrono::milliseconds limite) {
    const auto prazo = Relogio::now() + limite;
    Achado achado;
    for (;;) {
        // The earliest text in the buffer wins, whatever its place in the list; on a tie the lower
        // index stays.
        size_t melhor = std::string::npos;
        for (size_t i = 0; i < textos.size(); ++i) {
            size_t p = pendente_.find(textos[i]);
            if (p != std::string::npos && (melhor == std::string::npos || p < melhor)) {
                melhor = p;
                achado.indice = static_cast<int>(i);
            }
        }
        if (achado.indice >= 0) {
            pendente_.erase(0, melhor + textos[achado.indice].size());
            break;
        }
        achado.espera = porta_.le(pendente_, prazo, cancelamento_);
        if (achado.espera != Espera::Pronto) return achado;
    }
    achado.espera = Espera::Pronto;
    return achado;
}

// Waits at most 500 ms, then returns what it has. The line break stays in pendente_.
std::string Dialogo::resto_da_linha() {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(500);
    size_t fim;
    while ((fim = pendente_.find_first_of("\r\n")) == std::string::npos) {
        if (porta_.le(pendente_, prazo, cancelamento_) != Espera::Pronto) {
            fim = pendente_.size();
            break;
        }
    }
    std::string linha = pendente_.substr(0, fim);
    pendente_.erase(0, fim);
    return linha;
}

}  // namespace velune::x25
