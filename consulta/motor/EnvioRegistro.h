// What one entry record sends and journals, shared by the single and the batch screens and by
// quiralctl: the product and slots of its query, and its journal row.
#pragma once

#include "consulta/entrada/EscolhaProduto.h"
#include "consulta/entrada/Slots.h"
#include "consulta/motor/MotorConsulta.h"

namespace consulta {

// A document query for bureau.produto, labelled with the caption trimmed.
Envio Envio_documento(const DadosBureau& bureau, const QString& legenda, const RegistroDocumento& registro);

// A cheque query: bureau.produto is the product in use; the parametrised mode chooses by value.
Envio Envio_cheque(const db::Param& param, const DadosBureau& bureau, const QString& legenda,
                   const RegistroCheque& registro);

LinhaJornal Jornal_documento(const RegistroDocumento& registro);
LinhaJornal Jornal_cheque(const RegistroCheque& registro);

}  // namespace consulta
