// "Inclui" on the two batch screens: the lot's own refusals, then the entry record's checks, then
// the item appended. The entry record is emptied when the item goes in (and for a refused
// repeat on the cheque screen).
#pragma once

#include "consulta/lote/Lote.h"

#include <QDate>

#include <functional>
#include <optional>

namespace consulta {

struct RecusaInclusao {
    QString mensagem;
    std::optional<CampoEntrada> foco;   // the edit that takes the focus, if any
    bool operator==(const RecusaInclusao&) const = default;
};

// The cheque screen: the very same cheque (bank, branch, account, number) is refused at once,
// the entry kept; a document already in the lot asks `aceita_repetido` (the "Atenção"
// question); on No the entry is emptied and the inclusion cancelled. The checks of the entry
// run after that question, an empty due date becoming `hoje`.
std::optional<RecusaInclusao> Inclui_cheque(LoteCheques& lote, RegistroCheque& entrada, const QDate& hoje,
                                            const std::function<bool()>& aceita_repetido);

// The document screen: a document occurs at most once in the lot (blank included).
std::optional<RecusaInclusao> Inclui_documento(LoteDocumentos& lote, RegistroDocumento& entrada,
                                               const QString& produto);

// "Consulta": the lot must be filled and not consulted yet.
std::optional<QString> Recusa_execucao(bool consultado, bool vazio);

}  // namespace consulta
