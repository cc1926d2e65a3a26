// Storing a user's password: encoded as the sign-on expects, in the shared transaction, and
// committed at once (retaining) so a crash cannot lose it and the row is not left locked
// against other workstations.
#pragma once

#include <optional>
#include <string>

#include "db/Banco.h"

namespace seguranca {

// A new password that cannot be stored as one: blanks only would let anyone in who presses the
// space bar. The refusal's text, or nullopt.
std::optional<std::string> Recusa_senha_nova(const std::string& senha);
inline const std::string texto_senha_em_branco = "A senha não pode ser formada só por espaços.";

// Throws db::ErroBanco when the update fails (after rolling back, retaining), or
// seguranca::ErroCodec when the password cannot be encoded.
void Grava_senha_usuario(db::Transacao& transacao, int cod_usuario, const std::string& senha,
                         const std::string& chave_senha);

// COD_USUARIO of the user with this NOME, if any.
std::optional<int> Procura_usuario(db::Transacao& transacao, const std::string& nome);

}  // namespace seguranca
