/*
 * Repacks bytes as 6-bit characters and back. Both directions shift input into an accumulator and
 * emit from its top as soon as enough bits are there; bits counts those not yet emitted.
 */
#include "seguranca/codec/EmpacotamentoTexto.h"

#include "seguranca/codec/ErroCodec.h"

#include <array>
#include <cstdint>

namespace seguranca {

namespace {

constexpr std::array<int8_t, 256> valores_do_alfabeto() {
    std::array<int8_t, 256> v{};
    // Zero cannot mark a missing character, because it is the value of '+'.
    for (auto& x : v) x = -1;
    for (std::size_t i = 0; i < ALFABETO_SENHA.size(); ++i)
        v[static_cast<unsigned char>(ALFABETO_SENHA[i])] = static_cast<int8_t>(i);
    return v;
}

constexpr auto VALOR = valores_do_alfabeto();

}  // namespace

std::string empacota(std::string_view bytes) {
    std::string texto;
    texto.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t acumulado = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        acumulado = (acumulado << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            texto += ALFABETO_SENHA[(acumulado >> bits) & 0x3F];
        }
    }
    // Left-aligns the last 2 or 4 bits and fills with zeros: "f" (01100110) gives 25 and then 10
    // 0000 = 32, so "NU".
    if (bits > 0) texto += ALFABETO_SENHA[(acumulado << (6 - bits)) & 0x3F];
    return texto;
}

std::string desempacota(std::string_view texto) {
    std::string bytes;
    bytes.reserve(texto.size() * 3 / 4);
    uint32_t acumulado = 0;
    int bits = 0;
    for (unsigned char c : texto) {
        const int v = VALOR[c];
        if (v < 0) throw ErroCodec("Blowfish: Error converting from Base64 - invalid character");
        acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((acumulado >> bits) & 0xFF);
        }
    }
    // Up to 6 leftover bits are dropped without checking that they are zero.
    return bytes;
}

}  // namespace seguranca
