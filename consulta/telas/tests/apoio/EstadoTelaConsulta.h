// What a consultation screen keeps for itself, read by the tests of the consultation screens
// (the other users of AmbienteConsulta do not link them).
#pragma once

#include "consulta/telas/TelaExecucao.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

inline std::string AmbienteConsulta::retorno(QWidget* tela) {
    auto* t = qobject_cast<consulta::TelaExecucao*>(tela);
    return t ? t->retorno().toStdString() : "<sem tela>";
}

inline bool AmbienteConsulta::discando(QWidget* tela) {
    auto* t = qobject_cast<consulta::TelaExecucao*>(tela);
    return t && t->discando();
}
