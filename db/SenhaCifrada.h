// The bureau operators' passwords (PARAM.SENHA, LOGIN.SENHA) at rest: AES-256-GCM under the
// installation's site key, so the database and its backups hold only ciphertext while every
// workstation holding the key still hands the bureau the clear password.
//
// Stored form: "Q1:" + base64(nonce 12 bytes | ciphertext | tag 16 bytes), the column's name
// as associated data (a value moved to another column does not decrypt). A value without the
// prefix is a clear one from before the key, and reads as it stands.
#pragma once

#include "db/Banco.h"

#include <string>
#include <string_view>

namespace db {

inline constexpr std::string_view prefixo_senha_cifrada = "Q1:";
// Both columns are widened to this many characters, room for a 60-character password.
inline constexpr int tamanho_coluna_senha_cifrada = 160;

// 32 bytes from the system's cryptographic generator, as 64 hexadecimal digits.
std::string nova_chave_site();

bool senha_cifrada(std::string_view guardada);

// `chave` is the hex text of nova_chave_site(); throws ErroBanco when it is malformed.
std::string cifra_senha(const std::string& chave, std::string_view coluna, std::string_view clara);
// A clear value comes back unchanged; ciphertext without the key, with another key or altered
// throws ErroBanco with a sentence for the operator.
std::string decifra_senha(const std::string& chave, std::string_view coluna, const std::string& guardada);

// What to store in `coluna` ("PARAM.SENHA", "LOGIN.SENHA"): ciphertext under the connection's
// site key, the clear value when the installation has no key yet (or the value is empty).
std::string senha_para_gravar(Transacao& transacao, std::string_view coluna, const std::string& clara);
// The clear password from what `coluna` holds, with the connection's site key.
std::string senha_lida(Transacao& transacao, std::string_view coluna, const std::string& guardada);

}  // namespace db
