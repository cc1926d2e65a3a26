// The rights the permission gate loaded, as the user and profile registrations check them
// before a change begins.
#pragma once

#include "shell/nucleo/Permissao.h"

#include <QString>

namespace seguranca {

enum class Operacao { Inclusao, Alteracao, Exclusao };

inline const QString MSG_SEM_INCLUSAO = QStringLiteral("Usuário sem permissão para incluir.");
inline const QString MSG_SEM_ALTERACAO = QStringLiteral("Usuário sem permissão para alterar.");
inline const QString MSG_SEM_EXCLUSAO = QStringLiteral("Usuário sem permissão para excluir.");

// Throws quiral::Erro with the refusal when the gate did not grant `operacao`.
void Verifica_direito(const nucleo::Direitos& direitos, Operacao operacao);

}  // namespace seguranca
