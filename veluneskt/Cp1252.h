#pragma once
// Windows-1252 is the link's text encoding; sources are UTF-8. These convert at the edges.
#include <string>
#include <string_view>

namespace velune {

// Characters with no Windows-1252 form (and invalid UTF-8) become '?'.
std::string para_cp1252(std::string_view utf8);
std::string de_cp1252(std::string_view cp1252);

}  // namespace velune
