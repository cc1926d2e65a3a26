/*
 * Asks the query for the rights and shows the notice when nothing comes back, still returning the
 * empty result so that the caller can stop.
 */
#include "shell/nucleo/Permissao.h"

#include "shell/comum/Mensagem.h"

namespace nucleo {

std::optional<Direitos> Verifica_permissao(ConsultaPermissao& consulta, int cod_perfil, const std::string& tela) {
    auto direitos = consulta.consulta(cod_perfil, tela);
    if (!direitos) quiral::Mensagem::erro(quiral::titulo_atencao, QString::fromUtf8(texto_sem_permissao));
    return direitos;
}

}  // namespace nucleo
