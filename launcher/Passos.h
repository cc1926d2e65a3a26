// The dated migration steps that bring an installed database up to the current version.
// Each step runs only when PARAM.DT_VERSAO is exactly its starting date.
#pragma once

#include "db/Banco.h"

#include <string>
#include <variant>
#include <vector>

namespace migracao {

// A TELAS row, inserted through the parameterised insert (flags "T"/"F").
struct LinhaTelas {
    std::string tela, descricao, consulta, inclusao, alteracao, exclusao;
};

// A statement run as written, or a TELAS row.
using Acao = std::variant<std::string, LinhaTelas>;

struct Passo {
    std::string nome;            // "1" to "15"
    db::Data de;                 // DT_VERSAO the step waits for
    db::Data para;               // DT_VERSAO it leaves behind
    std::vector<Acao> acoes;     // in the order they run, after the version update
};

// Correction of the application file dates left by one release: when DT_APLICATIVO1 holds
// `quando`, the three dates are replaced. Runs whatever DT_VERSAO holds.
struct CorrecaoDatas {
    std::string nome;            // "13a"
    db::Data quando;
    db::Data aplicativo1, aplicativo2, dll;
};

using Etapa = std::variant<Passo, CorrecaoDatas>;

// Every step in the order it is tried.
const std::vector<Etapa>& etapas();

// The newest version date.
db::Data versao_atual();

// "mm/dd/yyyy", as the engine reads a slashed date literal.
std::string data_sql(const db::Data& data);
// "dd/mm/yyyy", as the operator reads it.
std::string data_br(const db::Data& data);

}  // namespace migracao
