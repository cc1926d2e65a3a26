// tb_tmpconsulta of the single consultation screen: one record, in memory only.
#pragma once

#include "consulta/entrada/CamposEntrada.h"

#include <QString>

namespace consulta {

struct RegistroDocumento {
    QString CIC, DDD, TELEFONE, PLACA, UF;

    // Stores a typed value after its field rule; DDD, PLACA and UF are kept in upper case.
    Definicao define(CampoEntrada campo, const QString& texto, const QString& produto);
    QString texto(CampoEntrada campo) const;
    void limpa() { *this = {}; }
};

// The checks before a run, in their fixed order; the first failure is returned.
std::optional<Recusa> Verifica_campos(const RegistroDocumento& tb, const QString& produto);

}  // namespace consulta
