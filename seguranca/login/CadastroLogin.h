// The bureau operators the merchant keeps in LOGIN: reading one by its code, the checks a
// record must pass before it is saved, saving and deleting on the shared transaction.
// No windows here: the login screen and its search dialog call these.
#pragma once

#include "db/Banco.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace seguranca {

struct RegistroLogin {
    int COD_LOGIN = 0;   // 0 until a new record is saved
    std::string LOGIN;
    std::string SENHA;   // kept as typed: the bureau needs it in clear
    std::string NOME_USUARIO;
};

// A line of the search dialog: no password.
struct ItemLogin {
    int COD_LOGIN = 0;
    std::string LOGIN;
    std::string NOME_USUARIO;
};

enum class CampoLogin { Login, Senha, NomeUsuario };

struct FalhaLogin {
    CampoLogin campo;
    QString mensagem;
};

// The first failing check, in the order the operator meets them; nothing when all pass.
std::optional<FalhaLogin> Confere_login(const RegistroLogin& registro);

// The smallest code in LOGIN; nothing when the table is empty.
std::optional<int> Menor_cod_login(db::Transacao& transacao);

std::optional<RegistroLogin> Le_login(db::Transacao& transacao, int cod_login);

// Every login ordered by name.
std::vector<ItemLogin> Lista_logins(db::Transacao& transacao);

// Writes the record and commits retaining; a new one takes its code from V_COD_LOGIN first.
// A failure rolls back retaining and is passed on (the record keeps its old code).
void Grava_login(db::Transacao& transacao, RegistroLogin& registro);

// Deletes the login and commits retaining; a failure rolls back retaining and is passed on.
void Exclui_login(db::Transacao& transacao, int cod_login);

}  // namespace seguranca
