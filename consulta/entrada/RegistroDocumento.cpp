/*
 * Fills the document screen's record one edit at a time and checks it as a whole before a run.
 * define can refuse only the CIC; the other four fields are stored whatever they hold.
 * Verifica_campos then looks at what depends on several fields together or on the product.
 */
#include "consulta/entrada/RegistroDocumento.h"

#include <stdexcept>

namespace consulta {

Definicao RegistroDocumento::define(CampoEntrada campo, const QString& texto, const QString& produto) {
    switch (campo) {
        case CampoEntrada::CIC: {
            const QString cic = Limpa_CIC(texto);
            // The rule sees the cleaned text and returns before the assignment, so a refused
            // document leaves the previous CIC in place.
            if (auto r = Regra_CIC(cic, produto)) return {r, {}};
            CIC = cic;
            break;
        }
        case CampoEntrada::DDD: DDD = texto.toUpper(); break;
        case CampoEntrada::TELEFONE: TELEFONE = texto; break;
        case CampoEntrada::PLACA: PLACA = texto.toUpper(); break;
        case CampoEntrada::UF: UF = texto.toUpper(); break;
        default: throw std::logic_error("campo fora da consulta de documento");
    }
    return {};
}

QString RegistroDocumento::texto(CampoEntrada campo) const {
    switch (campo) {
        case CampoEntrada::CIC: return CIC;
        case CampoEntrada::DDD: return DDD;
        case CampoEntrada::TELEFONE: return TELEFONE;
        case CampoEntrada::PLACA: return PLACA;
        case CampoEntrada::UF: return UF;
        default: throw std::logic_error("campo fora da consulta de documento");
    }
}

std::optional<Recusa> Verifica_campos(const RegistroDocumento& tb, const QString& produto) {
    if (auto r = Verifica_telefone(tb.DDD, tb.TELEFONE)) return r;
    // Plate and UF are required for product "8" alone. A text of blanks counts as missing, and the
    // plate is reported before the UF.
    if (produto == QLatin1String("8")) {
        if (tb.PLACA.trimmed().isEmpty())
            return Recusa{CampoEntrada::PLACA, QStringLiteral("Informe a placa do veículo.")};
        if (tb.UF.trimmed().isEmpty())
            return Recusa{CampoEntrada::UF, QStringLiteral("Informe a unidade da federação da placa.")};
    }
    return std::nullopt;
}

}  // namespace consulta
