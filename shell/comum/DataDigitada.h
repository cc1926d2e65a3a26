// Dates as operators type them, in an edit or in a file: "dd/mm/aaaa". One reading and one
// refusal for every screen, file and command, so "31/02/2026" or a two-digit year is refused
// the same way everywhere instead of becoming another day or the year 26.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace quiral {

inline const QString formato_data_digitada = QStringLiteral("dd/MM/yyyy");

// Day and month of one or two digits, the year of four from 1900 on, separated by '/', blanks
// around ignored. nullopt for anything else, an impossible day included (31/02, 29/02/2027).
std::optional<QDate> Le_data_digitada(QStringView texto);

// The refusal of a text that is not a date: "'<texto>' não é uma data válida."
QString Texto_data_invalida(QStringView texto);

}  // namespace quiral
