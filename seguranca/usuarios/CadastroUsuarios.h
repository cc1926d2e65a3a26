// The user registration without any window: USUARIO in code order, a new user's code, saving
// a change (with the password reset when asked) and cancelling instead of deleting.
#pragma once

#include "db/Banco.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace seguranca {

struct Usuario {
    int cod_usuario = 0;
    std::optional<int> cod_perfil;
    QString nome;
    QDate dt_inclusao;
    QDate dt_atualizacao;
    QString cancelado;            // "T" cancelled; "F" or empty active
    QDate dt_cancelamento;
    bool limpa_senha = false;     // the next save empties SENHA (a new one is asked at sign-on)

    bool esta_cancelado() const { return cancelado == QLatin1String("T"); }
};

inline const QString MSG_FALHA_GRAVACAO_USUARIO = QStringLiteral("Problemas na gravação do usuário.");
inline const QString MSG_USUARIO_JA_CANCELADO = QStringLiteral("Usuário já está cancelado.");
inline const QString MSG_PERGUNTA_REATIVA = QStringLiteral("Usuário está cancelado. Deseja reativa-lo ?");
inline const QString MSG_PERGUNTA_EXCLUI_USUARIO = QStringLiteral("Deseja realmente excluir este usuário ?");
inline const QString MSG_INFORME_NOME_USUARIO = QStringLiteral("Informe o nome do usuário.");
inline const QString MSG_NOME_USUARIO_REPETIDO = QStringLiteral("Já existe um usuário com este nome.");

// Every user in code order.
std::vector<Usuario> Le_usuarios(db::Transacao& transacao);
// The highest code plus one (1 on an empty table).
int Proximo_codigo_usuario(db::Transacao& transacao);

// The change that begins an edit: whatever was changed, the user is active again.
void Reativa(Usuario& usuario);
// Marks the user cancelled today; throws quiral::Erro when it already is.
void Cancela(Usuario& usuario, const QDate& hoje);

// Refuses a blank name and a name another user has (throws quiral::Erro): the sign-on finds
// users by name.
void Valida_usuario(db::Transacao& transacao, const Usuario& usuario);
// Inserts (`novo`) or updates the row and commits retaining, or rolls back retaining and
// rethrows. A pending password reset empties SENHA.
void Grava_usuario(db::Transacao& transacao, const Usuario& usuario, bool novo);

}  // namespace seguranca
