// What a cancellation sends and looks up, from the document (and for PEFIN the debtor's name and
// birth date): the same for the exclusion screens and for a file of cancellations.
#pragma once

#include "registro/MotorRegistro.h"

namespace registro {

PedidoExclusao Pedido_exclusao_cheque(db::Transacao& transacao, const QString& cic, const AcessoBureau& acesso);
PedidoExclusao Pedido_exclusao_pefin(db::Transacao& transacao, const QString& cic,
                                     const std::optional<QDate>& nascimento, const QString& nome,
                                     const AcessoBureau& acesso);

}  // namespace registro
