// The database as installed with the system, and the seed data of a new installation.
// The scripts live beside this file as readable SQL (estrutura.sql, sementes.sql).
#pragma once

#include "db/Banco.h"

#include <string>
#include <string_view>

namespace esquema {

// Version date of the installed database: the oldest one the migrations accept.
inline constexpr db::Data versao_instalada{2005, 6, 2};

struct Sementes {
    std::string pasta_instalacao;   // absolute, with or without the final "/"
    db::Data hoje;                  // DT_INCLUSAO of the administrator
};

std::string_view script_estrutura();
std::string_view script_sementes();

// Tables, index, generator and view of the installed database; commits.
void cria_estrutura(db::Transacao& transacao);
// PARAM row, installed screens, profile 1 with every right, user 1 without a password; commits.
void grava_sementes(db::Transacao& transacao, const Sementes& sementes);

// Creates the database file named by the connection (it must not exist yet) as installed.
// Leaves it attached with its transaction active.
void cria_banco_instalado(db::Conexao& conexao, const Sementes& sementes);

}  // namespace esquema
