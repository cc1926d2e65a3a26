// Any stored text through the password decoder, and any bytes through an encode/decode
// round trip: only ErroCodec may come out, and round trips give the bytes back.
#include "seguranca/codec/CodecSenha.h"
#include "shell/comum/Win1252.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace seguranca;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho == 0) return 0;
    // First byte: key length 1 to 56, taken from the following bytes (padded when short).
    const std::size_t tamanho_chave = dados[0] % 56 + 1;
    const std::string resto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);
    std::string chave = resto.substr(0, tamanho_chave);
    chave.resize(tamanho_chave, 'k');
    const std::string texto = resto.size() > tamanho_chave ? resto.substr(tamanho_chave) : std::string();

    try {
        const auto claro = decodifica_bytes(texto, chave);
        if (claro.size() > texto.size()) std::abort();
    } catch (const ErroCodec&) {
    }

    if (decodifica_bytes(codifica_bytes(texto, chave), chave) != texto) std::abort();
    if (codifica_bytes(texto, chave).size() != tamanho_codificado(texto.size())) std::abort();

    // The UTF-8 face: whatever decodes must convert back to the same bytes.
    try {
        const auto senha = decodifica_senha(texto, "chaveinstal");
        quiral::utf8_para_win1252(senha);  // throws, and so aborts, if it cannot go back
    } catch (const ErroCodec&) {
    }
    return 0;
}
