// The installation's report paper: "Pagina"/"Tamanho_papel" in the configuration file, read with
// the warn flag every time (a missing file or key is told through the message seam), so a
// choice made in the paper screen applies to every report created afterwards.
#pragma once

#include "relatorios/LayoutRelatorio.h"

#include <QString>

namespace quiral { class ArquivoConfiguracao; }

namespace relatorios {

// The stored text as typed ("A4", "Letter", or whatever was confirmed); empty when missing.
QString Le_papel(const quiral::ArquivoConfiguracao& configuracao);
// Stores the text as typed; throws quiral::Erro when the file cannot be written.
void Grava_papel(const quiral::ArquivoConfiguracao& configuracao, const QString& texto);

// The report engine's paper for the stored text (see papel_configurado).
Papel Papel_relatorio(const quiral::ArquivoConfiguracao& configuracao);

}  // namespace relatorios
