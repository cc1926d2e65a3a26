// Another workstation in the middle of a change: a second attachment holding an uncommitted
// update, and the engine's words for the no-wait conflict a save then meets.
#pragma once

#include "db/OrientacaoErro.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

#include <QString>

#include <string>

class AlteracaoPendente {
public:
    AlteracaoPendente(AmbienteZelvo& amb, const std::string& update) {
        amb.conecta(outra_);
        db::Comando pendente(outra_.transacao(), update);
        pendente.executa();
        db::Comando numero(outra_.transacao(), "SELECT CURRENT_TRANSACTION AS N FROM RDB$DATABASE");
        numero.executa();
        numero_ = numero.inteiro("N");
    }

    QString conflito() const {
        return QString::fromUtf8(db::orientacao::conflito) + QStringLiteral("\n\n") +
               QStringLiteral("deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is %1")
            .arg(numero_);
    }
    void desfaz() { outra_.transacao().rollback(); }

private:
    db::Conexao outra_;
    int64_t numero_ = 0;
};
