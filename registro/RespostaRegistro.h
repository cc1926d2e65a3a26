// The bureau's answer to a registration or a cancellation: the first three characters are the
// status, "000" meaning done; on any other status characters 4 to 48 carry the bureau's reason.
#pragma once

#include <QString>

namespace registro {

struct RespostaRegistro {
    bool aceita = false;
    QString motivo;   // characters 4 to 48, blanks around trimmed; empty when accepted
    bool operator==(const RespostaRegistro&) const = default;
};

RespostaRegistro Le_resposta_registro(const QString& resposta);

// "<texto>" + carriage return + the answer's characters 4 to 48 trimmed, whatever the status:
// what the operator reads when a registration was not done.
QString Mensagem_recusa(const QString& texto, const QString& resposta);

}  // namespace registro
