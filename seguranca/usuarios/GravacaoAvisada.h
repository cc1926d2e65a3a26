// A write from one of these screens: when it fails, the operator first hears which save failed
// (error icon, caption "Transação"), then the error goes on to the standard box with the
// database's own words. The write itself has already rolled back retaining.
#pragma once

#include "shell/comum/Erro.h"
#include "shell/comum/Mensagem.h"

#include <exception>

namespace seguranca {

template <class Gravacao>
void Grava_avisando(const QString& falha, Gravacao&& gravacao) {
    try {
        gravacao();
    } catch (const std::exception& erro) {
        quiral::Mensagem::erro(quiral::titulo_transacao, falha);
        throw quiral::Erro(erro.what());
    }
}

}  // namespace seguranca
