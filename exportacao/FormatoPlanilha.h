// The writer a file name asks for: ".csv" (any case) the CSV, anything else the XLSX.
#pragma once

#include "exportacao/SaidaPlanilha.h"

#include <QString>

#include <memory>

namespace exportacao {

enum class FormatoPlanilha { xlsx, csv };

FormatoPlanilha Formato_do_arquivo(const QString& arquivo);
std::unique_ptr<SaidaPlanilha> Cria_saida(const QString& arquivo, FormatoPlanilha formato);
inline std::unique_ptr<SaidaPlanilha> Cria_saida(const QString& arquivo) {
    return Cria_saida(arquivo, Formato_do_arquivo(arquivo));
}

}  // namespace exportacao
