/*
 * Converts between typed pt_BR amounts and whole centavos using integer arithmetic, so no binary
 * rounding enters.
 */
#include "consulta/entrada/Dinheiro.h"

#include <QRegularExpression>

namespace consulta {

LeituraValor Le_centavos(const QString& texto) {
    QString t = texto.trimmed();
    // Blank text is valid but carries no value, which differs from a typed zero.
    if (t.isEmpty()) return {};
    static const QRegularExpression formato(QStringLiteral("^(-?)([0-9.]*)(?:,([0-9]{0,2}))?$"));
    const auto m = formato.match(t);
    if (!m.hasMatch()) return {false, {}};
    QString inteiros = m.captured(2).remove(QLatin1Char('.'));
    QString decimais = m.captured(3);
    // The pattern also matches a lone "-", "." or ",", so text without digits is refused here.
    if (inteiros.isEmpty() && decimais.isEmpty()) return {false, {}};
    if (inteiros.size() > 13) return {false, {}};   // NUMERIC(15,2)
    // Pads on the right: "1,5" becomes "50" and reads as 150 centavos, not 105.
    decimais = decimais.leftJustified(2, QLatin1Char('0'));
    const int64_t valor = (inteiros.isEmpty() ? 0 : inteiros.toLongLong()) * 100 + decimais.toLongLong();
    return {true, m.captured(1).isEmpty() ? valor : -valor};
}

QString Formata_centavos(int64_t centavos) {
    const bool negativo = centavos < 0;
    const uint64_t v = negativo ? uint64_t(-centavos) : uint64_t(centavos);
    QString inteiros = QString::number(v / 100);
    // Works from the right, so inserted dots never shift positions still to come: "1234567" gets
    // one at 4, then at 1, giving "1.234.567".
    for (int i = inteiros.size() - 3; i > 0; i -= 3) inteiros.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiros + QLatin1Char(',') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace consulta
