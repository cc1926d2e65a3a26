// Windows-1252 <-> UTF-8. Every one of the 256 bytes has a code point (the five bytes the code
// page leaves undefined map to the C1 control of the same number), so decoding never fails.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quiral {

// Raised by the strict encoder: invalid UTF-8, or a character outside Windows-1252.
class ErroCodificacao : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

char32_t win1252_para_codigo(unsigned char byte);

std::string win1252_para_utf8(std::string_view bytes);

// Strict: throws ErroCodificacao instead of writing a wrong byte.
std::string utf8_para_win1252(std::string_view utf8);

// Lenient: an unmappable character (or an invalid UTF-8 sequence) becomes `substituto`.
std::string utf8_para_win1252(std::string_view utf8, char substituto);

}  // namespace quiral
