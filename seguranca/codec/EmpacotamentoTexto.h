// Bytes <-> text: Base64 bit packing over the alphabet "+-0-9A-Za-z", with no padding
// characters (a last group of 2 bytes gives 3 characters, of 1 byte gives 2).
#pragma once

#include <string>
#include <string_view>

namespace seguranca {

inline constexpr std::string_view ALFABETO_SENHA =
    "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string empacota(std::string_view bytes);

// Throws ErroCodec "Blowfish: Error converting from Base64 - invalid character" for a
// character outside the alphabet. A lone last character carries no whole byte and adds none.
std::string desempacota(std::string_view texto);

}  // namespace seguranca
