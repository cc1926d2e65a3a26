// UTF-8 <-> Windows-1252, the code page the stored passwords were encoded in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace seguranca {

// Every byte has a character: the five bytes the code page leaves undefined map to the
// C1 controls of the same value, as Windows itself does, so any byte string round-trips.
std::string utf8_de_windows1252(std::string_view bytes);

// Empty when the text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> windows1252_de_utf8(std::string_view texto);

}  // namespace seguranca
