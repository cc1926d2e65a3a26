/*
 * Keeps one process-wide version-check callback; defining another replaces it, and readers get a
 * reference to the stored one.
 */
#include "shell/nucleo/VerificacaoVersao.h"

namespace nucleo {

namespace {
VerificacaoVersao& instalada() {
    static VerificacaoVersao v;
    return v;
}
}  // namespace

void Define_verificacao_versao(VerificacaoVersao verificacao) { instalada() = std::move(verificacao); }

const VerificacaoVersao& Verificacao_versao() { return instalada(); }

}  // namespace nucleo
