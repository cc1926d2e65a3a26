// The on-line credentials check: the bureau operator code and password asked before every
// consultation when PARAM.EXIGE_USUARIO_SENHA is "T". On success they sign the calls of the
// screen about to open; otherwise an error ends the menu handler.
#pragma once

#include <string>

#include "db/Banco.h"

namespace seguranca {

// The one in-memory record the main window keeps for the dialog; emptied before each use.
struct CredenciaisOnLine {
    static constexpr int TAMANHO = 10;
    std::string USUARIO;
    std::string SENHA;
    void esvazia() { USUARIO.clear(); SENHA.clear(); }
};

// Operator codes the bureau hands out.
bool Codigo_operador_valido(long long codigo);

// Checks the typed record; returns when it passes. Throws quiral::Erro with "Usuário inválido.",
// "Senha incorreta." or "Consulta permitida somente com usuário e senha.".
void Confere_credenciais(db::Transacao& transacao, const CredenciaisOnLine& tb_usuariosenha);

}  // namespace seguranca
