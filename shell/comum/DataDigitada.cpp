/*
 * Turns typed text into a date by checking its shape, then its year, then the calendar, and words
 * the refusal message.
 */
#include "shell/comum/DataDigitada.h"

#include <QRegularExpression>

namespace quiral {

std::optional<QDate> Le_data_digitada(QStringView texto) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto partes = forma.match(texto.trimmed().toString());
    if (!partes.hasMatch()) return std::nullopt;
    const int ano = partes.capturedView(3).toInt();
    if (ano < 1900) return std::nullopt;
    // QDate takes year, month, day, hence the reversed groups: "5/03/2024" gives 2024, 3, 5.
    const QDate data(ano, partes.capturedView(2).toInt(), partes.capturedView(1).toInt());
    if (!data.isValid()) return std::nullopt;
    return data;
}

QString Texto_data_invalida(QStringView texto) {
    return QStringLiteral("'%1' não é uma data válida.").arg(texto.trimmed());
}

}  // namespace quiral
