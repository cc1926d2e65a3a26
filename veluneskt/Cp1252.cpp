#include "Cp1252.h"

#include <array>

namespace velune {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is undefined).
constexpr std::array<char32_t, 32> FAIXA_80{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void poe_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int byte_cp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < FAIXA_80.size(); ++i)
        if (FAIXA_80[i] == c && c != 0) return static_cast<int>(0x80 + i);
    return -1;
}
}  // namespace

std::string para_cp1252(std::string_view u) {
    std::string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size();) {
        unsigned char b = static_cast<unsigned char>(u[i]);
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + n >= u.size()) {
            s += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t c = n == 0 ? b : (b & (0x3F >> n));
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char t = static_cast<unsigned char>(u[i + k]);
            if ((t & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok) {
            s += static_cast<char>(b);
            ++i;
            continue;
        }
        int cp = byte_cp1252(c);
        s += cp < 0 ? '?' : static_cast<char>(cp);
        i += n + 1;
    }
    return s;
}

std::string de_cp1252(std::string_view c) {
    std::string s;
    s.reserve(c.size() + c.size() / 8);
    for (unsigned char b : c) {
        if (b >= 0x80 && b < 0xA0) {
            char32_t cp = FAIXA_80[b - 0x80];
            poe_utf8(s, cp ? cp : 0xFFFD);
        } else {
            poe_utf8(s, b);
        }
    }
    return s;
}

}  // namespace velune
