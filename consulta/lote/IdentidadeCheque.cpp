/*
 * Builds a cheque's comparison key from four fields, so that branch "0123" and "123" match.
 */
#include "consulta/lote/IdentidadeCheque.h"

namespace consulta {
namespace {

QString sem_zeros_a_esquerda(const QString& campo) {
    const QString t = campo.trimmed();
    // The last character is kept: "000" becomes "0", while a blank field stays empty.
    qsizetype i = 0;
    while (i + 1 < t.size() && t[i] == u'0') ++i;
    return t.mid(i);
}

}  // namespace

QString Identidade_cheque(const RegistroCheque& cheque) {
    if (cheque.NUMERO.trimmed().isEmpty()) return {};
    return sem_zeros_a_esquerda(cheque.BANCO) + u'|' + sem_zeros_a_esquerda(cheque.AGENCIA) + u'|' +
           sem_zeros_a_esquerda(cheque.CONTA_CORRENTE) + u'|' + sem_zeros_a_esquerda(cheque.NUMERO);
}

}  // namespace consulta
