// Reads what a database holds from the engine's system tables, in a form tests compare
// against the expected layout: "COLUMN TYPE" per column in order, indexes, generators, views.
#pragma once

#include "db/Banco.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace esquema::teste {

struct Catalogo {
    std::map<std::string, std::vector<std::string>> colunas;  // table or view -> "NOME TIPO"
    std::map<std::string, std::string> indices;               // "UNIQUE TABELA (A, B)"
    std::set<std::string> geradores;
    std::set<std::string> visoes;
    std::string conjunto_caracteres;                          // database default
};

Catalogo le_catalogo(db::Transacao& transacao);

// Rows of a query as "A|B|C" lines (trimmed texts, null as "<null>"), in the query's order.
std::vector<std::string> linhas(db::Transacao& transacao, const std::string& sql);

}  // namespace esquema::teste
