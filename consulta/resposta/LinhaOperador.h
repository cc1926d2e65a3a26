// The bureau operator's display name that heads every answer page (v_nome_usuario).
#pragma once

#include "db/Banco.h"

#include <string>

namespace consulta {

inline const std::string sql_nome_operador = "SELECT NOME_USUARIO\nFROM LOGIN\nWHERE LOGIN = :LOGIN";
inline const std::string operador_nao_localizado = "Usuário não localizado  ";

// NOME_USUARIO of the login followed by two blanks, or the "not found" text when the login is
// missing or has no name.
std::string Nome_operador(db::Transacao& transacao, const std::string& login);

}  // namespace consulta
