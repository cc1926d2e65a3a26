// What the consultation screens know of their products: the product read back from the window
// caption, and the lines of the description panel.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace consulta {

// Products of each screen, by code.
inline const QStringList produtos_documento = {"1", "4", "5", "6", "7", "8"};
inline const QStringList produtos_cheque = {"2", "3"};

inline const QString legenda_parametrizada = QStringLiteral("   PARAMETRIZADA  ");

// The code whose window caption equals `legenda` exactly, among `produtos`; none when no caption
// matches (the parametrised caption, for one).
std::optional<QString> Identifica_produto(const QString& legenda, const QStringList& produtos);

// Screen code of a product for the permission gate ("F_CCFBACEN").
QString Tela_do_produto(const QString& produto);

// The memo of the description panel: an empty first line, then the product's lines.
QStringList Descreve_produto(const QString& produto);

}  // namespace consulta
