/*
 * Supplies the comparisons that sort a lot's rows; they are strict, so equal rows answer false
 * both ways, as the sort requires.
 */
#include "consulta/lote/Lote.h"

#include <tuple>

namespace consulta {

bool Antes_na_ordem(const ItemCheque& a, const ItemCheque& b, OrdemLote ordem) {
    const RegistroCheque& x = a.dados;
    const RegistroCheque& y = b.dados;
    switch (ordem) {
    case OrdemLote::Cic: return x.CIC < y.CIC;
    case OrdemLote::DadosCheque:
        // A later field decides only when the ones before it are equal.
        return std::tie(x.COMP, x.BANCO, x.AGENCIA, x.CONTA_CORRENTE, x.NUMERO) <
               std::tie(y.COMP, y.BANCO, y.AGENCIA, y.CONTA_CORRENTE, y.NUMERO);
    case OrdemLote::Valor: return x.VR_INTEIRO() < y.VR_INTEIRO();
    case OrdemLote::Vencimento: return x.DT_VENCIMENTO < y.DT_VENCIMENTO;   // no date first
    case OrdemLote::Inclusao: break;
    }
    return false;
}

// Documents sort by CIC alone; in the other orders each pair ties.
bool Antes_na_ordem(const ItemDocumento& a, const ItemDocumento& b, OrdemLote ordem) {
    return ordem == OrdemLote::Cic && a.dados.CIC < b.dados.CIC;
}

}  // namespace consulta
