/*
 * Draws blocks of 64 random bytes and turns the accepted ones into letters until the key is long
 * enough.
 */
#include "quiralctl/ChaveAleatoria.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace quiralctl {

std::string chave_aleatoria(size_t tamanho) {
    std::string chave;
    unsigned char bytes[64];
    while (chave.size() < tamanho) {
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error("gerador de números aleatórios indisponível");
        for (unsigned char b : bytes) {
            // 234 = 9 * 26: bytes above it would favour the first letters.
            if (b >= 234 || chave.size() == tamanho) continue;
            // Nine byte values lead to each letter: 0 and 26 give 'a', 25 and 233 give 'z'.
            chave.push_back(static_cast<char>('a' + b % 26));
        }
    }
    return chave;
}

}  // namespace quiralctl
