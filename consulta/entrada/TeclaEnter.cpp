/*
 * Decides from the focused edit and the texts alone whether Enter runs the consultation. Texts are
 * not trimmed, so a single blank counts as filled.
 */
#include "consulta/entrada/TeclaEnter.h"

#include <QStringList>

namespace consulta {

bool Enter_consulta_documento(bool placa_visivel, CampoEntrada foco, const QString& texto_cic) {
    const CampoEntrada ultimo = placa_visivel ? CampoEntrada::UF : CampoEntrada::TELEFONE;
    return foco == ultimo && !texto_cic.isEmpty();
}

bool Enter_consulta_cheque(CampoEntrada foco, const QStringList& textos_obrigatorios) {
    if (foco != CampoEntrada::TELEFONE) return false;
    for (const auto& t : textos_obrigatorios)
        if (t.isEmpty()) return false;
    return true;
}

}  // namespace consulta
