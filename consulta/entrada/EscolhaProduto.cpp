#include "EscolhaProduto.h"

namespace consulta {

EscolhaProduto Escolhe_produto(const ParametrosCheque& p, const QString& produto_atual, const QString& legenda,
                               int64_t valor) {
    if (!p.parametrizada) return {produto_atual, legenda.trimmed(), true};
    if (valor <= p.limite_bacen.value_or(0)) return {QStringLiteral("1"), QStringLiteral("CCF Bacen"), false};
    if (valor <= p.limite_confirmei.value_or(0))
        return {QStringLiteral("2"), QStringLiteral("CH + CONFIRMEI"), true};
    return {QStringLiteral("3"), QStringLiteral("CH + FINANCEIRA"), true};
}

}  // namespace consulta
