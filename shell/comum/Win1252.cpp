/*
 * Converts text between Windows-1252 and UTF-8 by passing through code points. Decoding looks each
 * byte up and writes the code point as UTF-8; encoding parses one UTF-8 sequence at a time and
 * searches for its byte. Both public encoders share codifica, where the presence of a substitute
 * decides between replacing and throwing.
 */
#include "shell/comum/Win1252.h"

#include <array>
#include <optional>

namespace quiral {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value as a C1 control.
constexpr std::array<char32_t, 32> faixa_80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks the sequence length from the size of the code point: U+00E7 takes two bytes, 0xC3 0xA7,
// and U+20AC three, 0xE2 0x82 0xAC.
void anexa_utf8(std::string& saida, char32_t c) {
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (c >> 18));
        saida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<unsigned char> codigo_para_byte(char32_t c) {
    // Outside 0x80 to 0x9F, code point and byte have the same number. U+0080 itself has no byte:
    // 0x80 is taken by U+20AC, so the table search below finds nothing for it.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < faixa_80.size(); ++i)
        if (faixa_80[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `pos`; nullopt (and pos past one byte) when malformed.
std::optional<char32_t> proximo_codigo(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extras;
    char32_t c;
    char32_t minimo;
    if (b0 < 0x80) { ++pos; return b0; }
    if ((b0 & 0xE0) == 0xC0) { extras = 1; c = b0 & 0x1F; minimo = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extras = 2; c = b0 & 0x0F; minimo = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extras = 3; c = b0 & 0x07; minimo = 0x10000; }
    else { ++pos; return std::nullopt; }
    // The last byte sits at pos + extras, so that index must be inside the view; a sequence cut
    // off by the end of the text is malformed.
    if (pos + extras >= s.size()) { ++pos; return std::nullopt; }
    for (int i = 1; i <= extras; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) { ++pos; return std::nullopt; }
        c = (c << 6) | (b & 0x3F);
    }
    // minimo rejects overlong forms: 0xC0 0x80 decodes to 0, below 0x80. Surrogates and values
    // above U+10FFFF are not valid UTF-8 either.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++pos; return std::nullopt; }
    pos += extras + 1;
    return c;
}

std::string codifica(std::string_view utf8, std::optional<char> substituto) {
    std::string saida;
    saida.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Kept because proximo_codigo moves pos, while the messages below need to know where the
        // sequence began.
        const std::size_t inicio = pos;
        const auto codigo = proximo_codigo(utf8, pos);
        const auto byte = codigo ? codigo_para_byte(*codigo) : std::nullopt;
        if (byte) {
            saida += static_cast<char>(*byte);
        } else if (substituto) {
            saida += *substituto;
        } else if (!codigo) {
            throw ErroCodificacao("UTF-8 inválido na posição " + std::to_string(inicio));
        } else {
            throw ErroCodificacao("caractere sem representação em Windows-1252: " +
                                  std::string(utf8.substr(inicio, pos - inicio)));
        }
    }
    return saida;
}

}  // namespace

char32_t win1252_para_codigo(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return faixa_80[byte - 0x80];
    return byte;
}

std::string win1252_para_utf8(std::string_view bytes) {
    std::string saida;
    // Leaves room for some bytes growing to two or three; it is only an estimate, and the string
    // still grows past it when needed.
    saida.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) anexa_utf8(saida, win1252_para_codigo(static_cast<unsigned char>(b)));
    return saida;
}

std::string utf8_para_win1252(std::string_view utf8) { return codifica(utf8, std::nullopt); }

std::string utf8_para_win1252(std::string_view utf8, char substituto) {
    return codifica(utf8, substituto);
}

}  // namespace quiral
