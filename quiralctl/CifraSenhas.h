// The bureau operators' passwords kept encrypted at rest under the installation's site key
// (db/SenhaCifrada.h): the key in Implantacao.ini, the columns wide enough, clear rows encrypted.
#pragma once

#include "db/Banco.h"

#include <filesystem>
#include <string>

namespace quiralctl {

// "Seguranca"/"Chave_site" of the installation's Implantacao.ini, made when it has none (the
// file stays 0600). Returns the key.
std::string garante_chave_site(const std::filesystem::path& implantacao);

// PARAM.SENHA and LOGIN.SENHA widened to hold ciphertext; a column already wide enough is left
// alone. Commits.
void amplia_colunas_senha(db::Transacao& transacao);

struct SenhasCifradas {
    int param = 0, login = 0;
};

// Every clear value of both columns encrypted with the connection's site key, in one
// transaction (committed). Values already encrypted are left as they are.
SenhasCifradas cifra_senhas_claras(db::Transacao& transacao);

}  // namespace quiralctl
