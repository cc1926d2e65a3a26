// The product a cheque consultation actually sends, chosen right before the call.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace consulta {

struct ParametrosCheque {
    bool parametrizada = false;                // PARAM.CONSULTA_PARAMETRIZADA "T"
    std::optional<int64_t> limite_bacen;       // PARAM.VR_LIMITE_BACEN, centavos; empty counts as 0
    std::optional<int64_t> limite_confirmei;   // PARAM.VR_LIMITE_CONFIRMEI
};

struct EscolhaProduto {
    QString produto;    // the new v_produto
    QString rotulo;     // slot 7
    bool com_cheque;    // false: CCF Bacen by value, no cheque data goes out
    bool operator==(const EscolhaProduto&) const = default;
};

// Off: the product Identifica_produto left and the caption trimmed. On: by value, in whole
// centavos, against the two limits.
EscolhaProduto Escolhe_produto(const ParametrosCheque& parametros, const QString& produto_atual,
                               const QString& legenda, int64_t valor_centavos);

}  // namespace consulta
