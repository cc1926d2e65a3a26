// Money: NUMERIC(15,2) as whole centavos, never a floating value. The one reading of a typed or
// imported value and the one way it is shown.
//
// What Le_centavos accepts (blanks around, an optional "R$" and a leading "-" allowed):
//   - the pt_BR forms: "1.234,56", "1234,56", "1.234.567", "1234", ",5" (a comma is always the
//     decimal separator; dots before it must group thousands by three);
//   - a dot followed by one or two digits, with digits before it and no comma: "1234.56",
//     "1.5" (the form a spreadsheet exports). A thousands dot is always followed by three
//     digits, so these have only the decimal reading.
// What it refuses, with a sentence saying why:
//   - one dot followed by exactly three digits and no comma ("1.234", "0.500"): a thousands
//     separator or three decimals; the text is ambiguous and never guessed;
//   - more than two decimals ("1,234", "1234.567"): whole centavos only, nothing is rounded;
//   - more than 13 digits of reais (beyond 9.999.999.999.999,99);
//   - anything else: misplaced dots (".5", "1..5", "1.2.3.4", "1.23,4"), letters, a second
//     comma, a sign after the digits.
// A negative value is read as such; the field rules refuse it with their own message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db {

struct Centavos {
    int64_t valor = 0;
    auto operator<=>(const Centavos&) const = default;
};

// The largest magnitude NUMERIC(15,2) holds: 9.999.999.999.999,99.
inline constexpr Centavos maior_valor{999'999'999'999'999};

struct LeituraCentavos {
    std::optional<Centavos> valor;   // empty text: no value
    std::string recusa;              // why the text is not a value; empty when it is one
    bool valida() const { return recusa.empty(); }
};

// `texto` in UTF-8. The sentence of a refusal quotes the text and names no field or line: the
// caller adds where it came from.
LeituraCentavos Le_centavos(std::string_view texto);

// pt_BR with thousands dots and two decimals: "0,29", "1.234,57", "-5,00".
std::string Formata_centavos(Centavos valor);

}  // namespace db
