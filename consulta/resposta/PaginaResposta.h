// Answer pages on disk: text in Windows-1252 with CR LF line ends, as the history viewer and
// the purge expect them.
#pragma once

#include <QString>

#include <filesystem>

namespace consulta {

inline const QString arquivo_pagina_atual = QStringLiteral("consultatmp.htm");

// Answer pages hold third parties' credit data: only the installation's owner reads them.
inline constexpr unsigned modo_pagina = 0600;
inline constexpr unsigned modo_pasta_paginas = 0700;

// Writes (overwriting) the page, private (modo_pagina) also when an older page had another mode;
// throws quiral::Erro naming the file when it cannot.
void Grava_pagina(const QString& caminho, const QString& pagina);

// Takes group and others' access away from an existing pages' folder (modo_pasta_paginas) (one made by an older
// version or by hand). A missing folder stays missing; one that is not ours stays as it is
// (its pages are private anyway).
void Protege_pasta_paginas(const std::filesystem::path& pasta);

// Reads a page written by Grava_pagina back as text; throws quiral::Erro when it cannot.
QString Le_pagina(const QString& caminho);

// Bytes as stored: each line followed by CR LF (a last line without a break gets one).
QByteArray Bytes_pagina(const QString& pagina);

}  // namespace consulta
