// The first-password and change-password rules, without the windows. Each is asked when one of
// its boxes is left and acts only once every box holds something.
#pragma once

#include <string>

#include "db/Banco.h"

namespace seguranca {

enum class ResultadoSenha {
    Incompleto,          // some box still empty: nothing happens
    Gravada,             // the new password is stored and committed; the dialog closes
    ConfirmacaoDifere,   // clear the new password and its confirmation, focus the first
    UsuarioNaoConfere,   // change-password: clear user and current password, focus the user
    SenhaRecusada,       // the new password cannot be one (blanks only): as ConfirmacaoDifere
};

struct DesfechoSenha {
    ResultadoSenha resultado = ResultadoSenha::Incompleto;
    std::string mensagem;   // raised as an error after the boxes were cleared
};

// First sign-on: stores the password of the user the sign-on dialog found (Gravada signs him on).
class RegrasNovaSenha {
public:
    RegrasNovaSenha(db::Transacao& transacao, int cod_usuario, std::string chave_senha);
    DesfechoSenha sai_campo(const std::string& senha, const std::string& confirma);

private:
    db::Transacao& transacao_;
    int cod_usuario_;
    std::string chave_;
};

// "Alteração de Senha": any named user whose current password matches.
class RegrasAltSenha {
public:
    RegrasAltSenha(db::Transacao& transacao, std::string chave_senha);
    DesfechoSenha sai_campo(const std::string& usuario, const std::string& senha_atual,
                            const std::string& senha, const std::string& confirma);

private:
    db::Transacao& transacao_;
    std::string chave_;
};

}  // namespace seguranca
