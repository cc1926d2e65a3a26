#include "CamposEntrada.h"

#include "RegrasCampo.h"

namespace consulta {

std::optional<Recusa> Verifica_telefone(const QString& ddd, const QString& telefone) {
    const bool tem_ddd = !ddd.trimmed().isEmpty();
    const bool tem_telefone = !telefone.trimmed().isEmpty();
    if (tem_telefone && !tem_ddd) return Recusa{CampoEntrada::DDD, QStringLiteral("Informe o DDD do telefone.")};
    if (!tem_telefone && tem_ddd)
        return Recusa{CampoEntrada::TELEFONE, QStringLiteral("Informe o número do telefone.")};
    return std::nullopt;
}

std::optional<Recusa> Regra_CIC(const QString& cic, const QString& produto) {
    if (auto r = validacao::Regra_cic(cic.toStdString(), produto.toStdString()))
        return Recusa{CampoEntrada::CIC, QString::fromStdString(r->mensagem)};
    return std::nullopt;
}

}  // namespace consulta
