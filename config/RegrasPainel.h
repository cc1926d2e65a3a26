// The control panel's rules, without windows: the editable copy of the typed PARAM row, the modem speeds and the positions stored for them, the bureau login range,
// which groups the bound values enable, and the dial-up connection list the link returns.
#pragma once

#include "db/tabelas/Param.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace config {

// The PARAM row as the panel edits it: the typed row as read and the edited copy, written back
// with db::Grava_param, so only the columns changed here are written and a setting the screen
// never touched keeps its stored value, null included.
class EdicaoParam {
public:
    explicit EdicaoParam(db::Param lido) : lido_(lido), atual_(std::move(lido)) {}
    static EdicaoParam Le(db::Transacao& transacao) { return EdicaoParam(db::Le_param(transacao)); }

    const db::Param& param() const { return atual_; }
    template <class T, class V>
    void define(T db::Param::*campo, V&& valor) {
        atual_.*campo = std::forward<V>(valor);
    }

    bool editando() const { return !(atual_ == lido_); }
    // Writes the changed columns and commits retaining; a failure rolls back retaining and is
    // passed on, the changes kept for another try.
    void Grava(db::Transacao& transacao);
    void Cancela() { atual_ = lido_; }

private:
    db::Param lido_;
    db::Param atual_;
};

// Modem speeds in list order; the position ("0" to "9") is what PARAM.VELOCIDADE keeps and the
// X.25 connection passes on.
const QStringList& Velocidades();
// Position of a stored VELOCIDADE; nothing for a value outside the list.
std::optional<int> Posicao_velocidade(const std::string& velocidade);

// A bureau operator login typed into the panel: throws quiral::Erro with the refusal. Only a
// whole number in one of the two ranges passes; empty text is not a number.
void Confere_usuario_bureau(const QString& texto);

// The link's answer, one connection per line: the names up to the first empty line.
QStringList Conexoes_discadas(const std::string& resposta_win1252);

// Groups whose enabling follows the edited row.
struct RegraHabilitacao {
    const char* grupo;
    bool (*habilitado)(const db::Param& param);
};
const std::vector<RegraHabilitacao>& Regras_habilitacao();


}  // namespace config
