// When Enter starts a consultation instead of moving to the next control.
#pragma once

#include "consulta/entrada/CamposEntrada.h"

#include <QString>

namespace consulta {

// Single screen: with the plate shown, on the UF edit; without it, on the phone edit; in both
// cases only when the CPF/CNPJ edit shows text.
bool Enter_consulta_documento(bool placa_visivel, CampoEntrada foco, const QString& texto_cic);

// Cheque screen: on the phone edit, when the edits CPF/CNPJ, Comp, Banco, Agência, C.Corrente,
// number, C3, value and due date all show text (the texts given in that order).
bool Enter_consulta_cheque(CampoEntrada foco, const QStringList& textos_obrigatorios);

}  // namespace consulta
