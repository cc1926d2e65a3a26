// Numbers through display masks, pt_BR style: ",#" 1234 -> "1.234", ",0.00" 123456 centavos ->
// "1.234,56". Exact: values are whole units scaled by a power of ten, never floating.
#pragma once

#include <QString>

#include <cstdint>

namespace relatorios {

// A decimal number: `unidades` / 10^`escala` (escala 2 for centavos).
struct Decimal {
    int64_t unidades = 0;
    int escala = 0;
};

// The mask's pattern is its first run of '#', '0', ',' and '.'; text before or after it is
// printed as it stands. ',' anywhere in the pattern asks for thousands separators ('.'); '.'
// starts the decimals (printed after ','), each '0' after it a decimal place, each '#' one
// dropped when zero. Integer '0's are mandatory digits, '#'s optional: ",#" prints 0 as "".
// Rounding to the mask's places is half away from zero.
QString formata_mascara(const Decimal& numero, const QString& mascara);

}  // namespace relatorios
