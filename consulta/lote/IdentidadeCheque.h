// What makes two lot items the same cheque: its bank, branch, account and number, however it
// was entered (reader line, typed line, bank data typed by hand, with or without leading zeros).
// A cheque may go into a lot once: a second copy would be consulted, and paid for, twice.
#pragma once

#include "consulta/entrada/RegistroCheque.h"

#include <QString>

namespace consulta {

// Empty while the cheque's number is not known.
QString Identidade_cheque(const RegistroCheque& cheque);

inline const QString texto_cheque_repetido = QStringLiteral("Este cheque já está registrado no lote.");

}  // namespace consulta
