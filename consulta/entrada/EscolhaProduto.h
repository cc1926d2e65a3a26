// The product a cheque consultation actually sends, chosen right before the call.
#pragma once

#include "db/tabelas/Param.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace consulta {

struct EscolhaProduto {
    QString produto;    // the new v_produto
    QString rotulo;     // slot 7
    bool com_cheque;    // false: CCF Bacen by value, no cheque data goes out
    bool operator==(const EscolhaProduto&) const = default;
};

// CONSULTA_PARAMETRIZADA off: the product Identifica_produto left and the caption trimmed. On: by
// value against VR_LIMITE_BACEN and VR_LIMITE_CONFIRMEI (empty counts as 0).
EscolhaProduto Escolhe_produto(const db::Param& param, const QString& produto_atual,
                               const QString& legenda, db::Centavos valor);

}  // namespace consulta
