/*
 * Picks the writer from the ending of the file name and builds it; building already creates the
 * file, so Cria_saida() can throw ErroExportacao before any row.
 */
#include "exportacao/FormatoPlanilha.h"

#include "exportacao/EscritaCsv.h"
#include "exportacao/EscritaXlsx.h"

namespace exportacao {

FormatoPlanilha Formato_do_arquivo(const QString& arquivo) {
    return arquivo.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? FormatoPlanilha::csv : FormatoPlanilha::xlsx;
}

std::unique_ptr<SaidaPlanilha> Cria_saida(const QString& arquivo, FormatoPlanilha formato) {
    if (formato == FormatoPlanilha::csv) return std::make_unique<EscritaCsv>(arquivo);
    return std::make_unique<EscritaXlsx>(arquivo);
}

}  // namespace exportacao
