// Reversible encoding of user passwords as stored in USUARIO.SENHA: Windows-1252 bytes,
// padded to whole 8-byte blocks, Blowfish ECB under the installation's key, packed as text.
// The encoding is deterministic, so an encoded password can be looked up in SQL.
#pragma once

#include "seguranca/codec/ErroCodec.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace seguranca {

// USUARIO.SENHA is VARCHAR(60): 39 characters encode to 54, 40 would need 64.
inline constexpr std::size_t MAXIMO_CARACTERES_SENHA = 39;

// Texts are UTF-8; the password and the key (the installation setting) are taken as their
// Windows-1252 bytes. A character the code page lacks, or a key of other than 1 to 56
// bytes, throws ErroCodec. The key is never part of any message.
std::string codifica_senha(std::string_view senha, std::string_view chave);

// Throws ErroCodec with "Blowfish: Error converting from Base64 - invalid character" or
// "Blowfish: Input not valid - too short" for a text that is not an encoding.
std::string decodifica_senha(std::string_view texto, std::string_view chave);

// The same on raw bytes (Windows-1252 in, Windows-1252 out).
std::string codifica_bytes(std::string_view senha, std::string_view chave);
std::string decodifica_bytes(std::string_view texto, std::string_view chave);

// Length of the stored text for a password of this many characters.
std::size_t tamanho_codificado(std::size_t caracteres);

}  // namespace seguranca
