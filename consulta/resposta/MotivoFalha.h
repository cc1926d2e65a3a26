// The reason a consultation was not answered, in the operator's words, from the answer's status
// (and, for the link library's own failures, the sentence it wrote after it).
#pragma once

#include <QString>

namespace consulta {

// `retorno`: the status after the display rule ("XX" for a cut page); `bruta`: the raw answer.
// A sentence without a final full stop, to follow "falha (XX): ".
QString Motivo_falha(const QString& retorno, const QString& bruta);

// Whether `retorno` is a status the protocol knows the shape of (two digits, or "XX"): anything
// else is shown as no status at all, never as raw bytes.
bool Retorno_legivel(const QString& retorno);

}  // namespace consulta
