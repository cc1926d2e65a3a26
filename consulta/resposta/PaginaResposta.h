// Answer pages on disk: text in Windows-1252 with CR LF line ends, as the history viewer and
// the purge expect them.
#pragma once

#include <QString>

namespace consulta {

inline const QString arquivo_pagina_atual = QStringLiteral("consultatmp.htm");

// Writes (overwriting) the page; throws quiral::Erro naming the file when it cannot.
void Grava_pagina(const QString& caminho, const QString& pagina);

// Reads a page written by Grava_pagina back as text; throws quiral::Erro when it cannot.
QString Le_pagina(const QString& caminho);

// Bytes as stored: each line followed by CR LF (a last line without a break gets one).
QByteArray Bytes_pagina(const QString& pagina);

}  // namespace consulta
