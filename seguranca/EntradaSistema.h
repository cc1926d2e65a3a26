// Signing an operator on and opening the session he works in, without any window: quiralctl
// signs on with these, Zelvo's sign-on dialog applies the same rules (RegrasAcesso) and both
// open the session and take the on-line credentials the same way.
#pragma once

#include "db/Banco.h"
#include "seguranca/CredenciaisOnLine.h"
#include "shell/nucleo/SessaoUsuario.h"

#include <string>

namespace seguranca {

// Unknown, cancelled, without a password or with the wrong one are refused (thrown with the
// sign-on dialog's sentence); returns the signed-on operator.
nucleo::Operador Entra(db::Transacao& transacao, const std::string& chave, const std::string& usuario,
                       const std::string& senha);

// The session of `operador`, over the parameter row as it is now.
nucleo::Sessao Abre_sessao(db::Transacao& transacao, const nucleo::Operador& operador, std::string pasta_instalacao);

// `sessao` signed with the on-line credentials typed, once they pass Confere_credenciais
// (which throws quiral::Erro with the refusal).
nucleo::Sessao Com_credenciais(db::Transacao& transacao, const nucleo::Sessao& sessao,
                               const CredenciaisOnLine& credenciais);

}  // namespace seguranca
