/*
 * Reads and stores the report paper's text under a single configuration key and converts it to the
 * engine's paper on each call, caching nothing.
 */
#include "relatorios/PapelRelatorio.h"

#include "shell/comum/ArquivoConfiguracao.h"

namespace relatorios {

QString Le_papel(const quiral::ArquivoConfiguracao& configuracao) {
    return configuracao.le(quiral::chaves::tamanho_papel, true);
}

void Grava_papel(const quiral::ArquivoConfiguracao& configuracao, const QString& texto) {
    configuracao.grava(quiral::chaves::tamanho_papel, texto);
}

Papel Papel_relatorio(const quiral::ArquivoConfiguracao& configuracao) {
    return papel_configurado(Le_papel(configuracao));
}

}  // namespace relatorios
