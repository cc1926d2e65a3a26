/*
 * Converts the rows of an open query into report rows, one row per call. Field names are read from
 * the query on the first row and reused afterwards, and each value passes through one conversion
 * by type.
 */
#include "relatorios/FonteComando.h"

namespace relatorios {

Valor valor_banco(const db::Valor& valor) {
    // Both integer widths widen to int64_t, and a type not listed becomes an empty Valor. QTime
    // takes milliseconds, so decimilesimo / 10 drops the last digit: 1239 gives 123.
    return std::visit(
        [](const auto& v) -> Valor {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return QString::fromStdString(v);
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) return int64_t{v};
            else if constexpr (std::is_same_v<T, db::Centavos>) return v;
            else if constexpr (std::is_same_v<T, db::Data>) return QDate(v.ano, v.mes, v.dia);
            else if constexpr (std::is_same_v<T, db::Hora>) return QTime(v.hora, v.minuto, v.segundo, v.decimilesimo / 10);
            else if constexpr (std::is_same_v<T, db::DataHora>)
                return QDateTime(QDate(v.data.ano, v.data.mes, v.data.dia),
                                 QTime(v.hora.hora, v.hora.minuto, v.hora.segundo, v.hora.decimilesimo / 10));
            else return std::monostate{};
        },
        valor);
}

bool FonteComando::proxima(Linha& linha) {
    if (!comando_.proximo()) return false;
    if (campos_.empty()) campos_ = comando_.campos();
    linha.clear();
    for (const std::string& campo : campos_) {
        // The key is omitted, not stored empty; campo_linha answers a null Valor for it.
        if (comando_.nulo(campo)) continue;
        linha[QString::fromStdString(campo).toUpper()] = valor_banco(comando_.valor(campo));
    }
    return true;
}

}  // namespace relatorios
