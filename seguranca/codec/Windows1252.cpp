/*
 * Converts between UTF-8 and Windows-1252 one character at a time, with a code point as the middle
 * step. Towards UTF-8 every byte has a result; the other way, the first bad sequence or character
 * without a byte ends the conversion with no partial text.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace seguranca {

namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> FAIXA_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t caractere_do_byte(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? FAIXA_80_9F[b - 0x80] : b;
}

// Code points 0x80 to 0x9F go through the table search: U+0081 is listed and gives 0x81, while
// U+0080 is not, since byte 0x80 is the euro sign, and gives nothing.
std::optional<unsigned char> byte_do_caractere(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < FAIXA_80_9F.size(); ++i)
        if (FAIXA_80_9F[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

void acrescenta_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough, because the largest character in the table is U+2122. U+20AC
        // becomes E2 82 AC.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Strict: rejects truncated and overlong sequences, surrogates and values past U+10FFFF.
std::optional<char32_t> le_utf8(std::string_view s, std::size_t& i) {
    // Needs i < s.size(), and moves i past each byte it reads.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int seguintes;
    char32_t c;
    char32_t minimo;
    // minimo is the smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    if ((b0 & 0xE0) == 0xC0) { seguintes = 1; c = b0 & 0x1F; minimo = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { seguintes = 2; c = b0 & 0x0F; minimo = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { seguintes = 3; c = b0 & 0x07; minimo = 0x10000; }
    else return std::nullopt;
    for (int k = 0; k < seguintes; ++k) {
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i++]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

}  // namespace

std::string utf8_de_windows1252(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) acrescenta_utf8(texto, caractere_do_byte(b));
    return texto;
}

std::optional<std::string> windows1252_de_utf8(std::string_view texto) {
    std::string bytes;
    bytes.reserve(texto.size());
    // No increment here: le_utf8 advances i by at least one byte, so the loop ends.
    for (std::size_t i = 0; i < texto.size();) {
        const auto c = le_utf8(texto, i);
        if (!c) return std::nullopt;
        const auto b = byte_do_caractere(*c);
        if (!b) return std::nullopt;
        bytes += static_cast<char>(*b);
    }
    return bytes;
}

}  // namespace seguranca
