// Cheque values as typed and shown on the screens ("1.234,57"), held as whole centavos.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace consulta {

struct LeituraValor {
    bool valida = true;
    std::optional<int64_t> centavos;   // empty text: no value
};

// Digits with optional "." thousands separators and up to two decimals after ",".
// A leading "-" gives a negative value (refused later by the field rule, with its message).
LeituraValor Le_centavos(const QString& texto);

// ",0.00" in pt_BR: "0,29", "1.234,57", "-5,00".
QString Formata_centavos(int64_t centavos);

}  // namespace consulta
