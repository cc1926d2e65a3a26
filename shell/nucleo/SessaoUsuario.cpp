/*
 * Builds a session value from an operator and a parameter row, and derives copies signed with
 * other bureau credentials.
 */
#include "shell/nucleo/SessaoUsuario.h"

namespace nucleo {

std::string Com_separador(std::string pasta) {
    // The empty test comes first because back() on an empty string is undefined. "/srv/quiral"
    // gains a slash.
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    return pasta;
}

Sessao Monta_sessao(const Operador& operador, const db::Param& param, std::string pasta_instalacao) {
    Sessao s;
    s.operador = operador;
    s.param = param;
    s.bureau = {param.HOST, param.PORTA, param.USUARIO, param.SENHA};
    s.pasta_instalacao = std::move(pasta_instalacao);
    s.dir_trabalho = Com_separador(param.DIR_TRABALHO);
    return s;
}

Sessao Com_operador_bureau(Sessao sessao, std::string usuario, std::string senha) {
    sessao.bureau.usuario = std::move(usuario);
    sessao.bureau.senha = std::move(senha);
    return sessao;
}

}  // namespace nucleo
