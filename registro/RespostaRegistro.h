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

// The link library's own answers given after the request may have reached the bureau: no
// answer in time, or the connection cut while the answer came. Whether the bureau did it is
// not known.
bool Resultado_incerto(const QString& resposta);

}  // namespace registro
