#pragma once
// Small text checks for values that end up on the modem line.
#include <string>
#include <string_view>

namespace velune::x25 {

// Without the blanks around it (CHAR columns arrive padded).
std::string_view apara(std::string_view texto);
// True when the text has a control character: a CR inside a value would end the
// line early and let the rest act as another modem or PAD command.
bool tem_controle(std::string_view texto);
// Characters a Hayes dial string may carry: digits, * #, pauses ("," "W") and separators.
bool discagem_valida(std::string_view numero);

}  // namespace velune::x25
