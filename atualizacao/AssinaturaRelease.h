// The cryptography of a release: SHA-256 digests of the files and the Ed25519 signature of the
// notification, through OpenSSL. Keys travel as base64 of their 32 raw bytes (the public one
// is a deployment setting); the private key is kept in a PEM file by whoever publishes.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace atualizacao {

class ErroAssinatura : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lower-case hexadecimal SHA-256 of a file's bytes; throws ErroAssinatura when unreadable.
std::string Sha256_arquivo(const std::filesystem::path& arquivo);

std::string Base64(std::string_view bytes);
// Throws ErroAssinatura on text that is not base64.
std::string De_base64(std::string_view texto);

// A new key pair: the private key written to `arquivo_privado` as PEM (mode 0600, refusing to
// overwrite), the public key returned as base64.
std::string Gera_chaves(const std::filesystem::path& arquivo_privado);

// Signs `mensagem` with the PEM private key; returns the signature as base64.
std::string Assina(std::string_view mensagem, const std::filesystem::path& arquivo_privado);

// True only when `assinatura_base64` is a valid Ed25519 signature of `mensagem` by
// `chave_publica_base64`. A malformed key or signature is simply not valid.
bool Confere(std::string_view mensagem, std::string_view assinatura_base64, std::string_view chave_publica_base64);

// True when the text is a public key as the deployment setting keeps it: base64 of 32 bytes.
bool Chave_publica_valida(std::string_view chave_publica_base64);

// The public key (base64) of a PEM private key file.
std::string Chave_publica(const std::filesystem::path& arquivo_privado);

}  // namespace atualizacao
