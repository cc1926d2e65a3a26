/*
 * Selects the product, label and cheque flag for a consultation, by value when parametrised. Both
 * limits are inclusive and tested in order; with an empty Bacen limit, a positive value skips the
 * first branch.
 */
#include "consulta/entrada/EscolhaProduto.h"

namespace consulta {

EscolhaProduto Escolhe_produto(const db::Param& p, const QString& produto_atual, const QString& legenda,
                               db::Centavos valor) {
    if (!p.CONSULTA_PARAMETRIZADA) return {produto_atual, legenda.trimmed(), true};
    if (valor <= p.VR_LIMITE_BACEN.value_or(db::Centavos{})) return {QStringLiteral("1"), QStringLiteral("CCF Bacen"), false};
    if (valor <= p.VR_LIMITE_CONFIRMEI.value_or(db::Centavos{}))
        return {QStringLiteral("2"), QStringLiteral("CH + CONFIRMEI"), true};
    return {QStringLiteral("3"), QStringLiteral("CH + FINANCEIRA"), true};
}

}  // namespace consulta
