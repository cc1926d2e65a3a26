/*
 * Turns a password into storable text and back. Encoding converts to Windows-1252, pads to whole
 * blocks, enciphers and packs; decoding undoes these steps in reverse order. The _senha functions
 * add the code page conversion around the _bytes functions, which work on raw bytes.
 */
#include "seguranca/codec/CodecSenha.h"

#include "seguranca/codec/CifraBlowfish.h"
#include "seguranca/codec/EmpacotamentoTexto.h"
#include "shell/comum/Win1252.h"

namespace seguranca {

namespace {

constexpr std::size_t BLOCO = CifraBlowfish::TAMANHO_BLOCO;

// Replaces the conversion error with an ErroCodec carrying the caller's sentence, so callers have
// one exception type to catch.
std::string em_windows1252(std::string_view texto, const char* recusa) {
    try {
        return quiral::utf8_para_win1252(texto);
    } catch (const quiral::ErroCodificacao&) {
        throw ErroCodec(recusa);
    }
}

std::string chave_em_bytes(std::string_view chave) {
    return em_windows1252(chave, "Blowfish: a chave contém caractere fora do Windows-1252.");
}

}  // namespace

std::string codifica_bytes(std::string_view senha, std::string_view chave) {
    // Always 1 to 8 bytes of padding, each holding the count, so decoding can strip them.
    const std::size_t n = BLOCO - senha.size() % BLOCO;
    std::string claro(senha);
    claro.append(n, static_cast<char>(n));
    return empacota(CifraBlowfish(chave).cifra(claro));
}

std::string decodifica_bytes(std::string_view texto, std::string_view chave) {
    std::string cifrado = desempacota(texto);
    if (cifrado.size() < BLOCO) throw ErroCodec("Blowfish: Input not valid - too short");
    // A damaged text may leave a partial last block; it cannot be deciphered, so it is dropped.
    cifrado.resize(cifrado.size() - cifrado.size() % BLOCO);
    std::string claro = CifraBlowfish(chave).decifra(cifrado);
    const auto n = static_cast<unsigned char>(claro.back());
    // claro holds at least one block here, so back() is valid. A last byte of 3 strips 3 bytes;
    // one outside 1 to 8, such as 0 or 9, strips just 1.
    claro.resize(claro.size() - ((n >= 1 && n <= BLOCO) ? n : 1));
    return claro;
}

std::string codifica_senha(std::string_view senha, std::string_view chave) {
    const auto bytes = em_windows1252(senha, "A senha contém caractere que não pode ser gravado.");
    return codifica_bytes(bytes, chave_em_bytes(chave));
}

std::string decodifica_senha(std::string_view texto, std::string_view chave) {
    return quiral::win1252_para_utf8(decodifica_bytes(texto, chave_em_bytes(chave)));
}

std::size_t tamanho_codificado(std::size_t caracteres) {
    // The + 1 is the padding, which adds a whole block at multiples of 8. For 39: 40 bytes, 13
    // groups of 3 give 52 characters and the 2 bytes left give 3 minus the shared 1, written as 2
    // % 3 + 1 = 3 on 39 / 3 * 4 = 52, less none: 13 * 4 + 1 % 3 + 1 = 54.
    const std::size_t bytes = (caracteres / BLOCO + 1) * BLOCO;
    return bytes / 3 * 4 + (bytes % 3 == 0 ? 0 : bytes % 3 + 1);
}

}  // namespace seguranca
