// The screen rights of one profile without any window: completing its TELAPERFIL rows, the
// cells "Sim" / "Não" / "*", the flips of one cell and of a whole column, and writing them back.
#pragma once

#include "db/Banco.h"

#include <QString>

#include <array>
#include <vector>

namespace seguranca {

inline const QString DIREITO_SIM = QStringLiteral("Sim");
inline const QString DIREITO_NAO = QStringLiteral("Não");
inline const QString DIREITO_AUSENTE = QStringLiteral("*");   // the screen does not have this right
inline const QString MSG_FALHA_TELAS_PERFIL = QStringLiteral("Problemas na atualização das telas do perfil.");

// Grid columns after the description, in this order.
enum ColunaDireito { Inclusao, Consulta, Alteracao, Exclusao };
inline constexpr int COLUNAS_DIREITO = 4;

struct TelaPerfil {
    QString tela;
    QString descricao;
    std::array<QString, COLUNAS_DIREITO> direitos;
};

// Adds a TELAPERFIL row, every right null, for each screen the profile has none for; commits
// retaining (rolls back retaining and rethrows on error).
void Completa_telas_perfil(db::Transacao& transacao, int cod_perfil);
// One row per screen of the profile, in description order.
std::vector<TelaPerfil> Le_telas_perfil(db::Transacao& transacao, int cod_perfil);
// Writes every row ("T" for "Sim", "F" otherwise) and commits retaining, or rolls back
// retaining and rethrows.
void Grava_telas_perfil(db::Transacao& transacao, int cod_perfil, const std::vector<TelaPerfil>& telas);

// A double-click: "Sim" becomes "Não", anything else "Sim"; "*" stays.
QString Inverte_direito(const QString& celula);
// A bulk button: every cell of the column that is not "*" takes `legenda`; returns the
// button's next caption.
QString Marca_coluna(std::vector<TelaPerfil>& telas, ColunaDireito coluna, const QString& legenda);

}  // namespace seguranca
