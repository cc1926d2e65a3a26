/*
 * Backs the entry fields with fixed text sizes and the checks on CIC and telephone. Each check
 * returns nothing on success or a Recusa naming the field to correct. The CIC functions convert to
 * std::string for the validacao rules and back.
 */
#include "consulta/entrada/CamposEntrada.h"

#include "consulta/validacao/Documento.h"
#include "consulta/validacao/RegrasCampo.h"

namespace consulta {

std::optional<int> Tamanho_campo(CampoEntrada campo) {
    using C = CampoEntrada;
    switch (campo) {
        // Room for a punctuated CNPJ: "12.345.678/0001-95" is 18 characters, while the same number
        // is 14 digits once cleaned.
        case C::CIC: return 18;
        case C::DDD: return 2;
        case C::TELEFONE: return 9;
        case C::PLACA: return 7;
        case C::UF: return 2;
        case C::CMC7: return 34;
        case C::COMP: return 3;
        case C::BANCO: return 3;
        case C::AGENCIA: return 4;
        case C::CONTA_CORRENTE: return 10;
        case C::NUMERO: return 6;
        case C::DIGITO: return 1;
        case C::CMC7_DIGITADO: return 33;
        case C::VALOR:
        case C::DT_VENCIMENTO: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Recusa> Verifica_telefone(const QString& ddd, const QString& telefone) {
    const bool tem_ddd = !ddd.trimmed().isEmpty();
    const bool tem_telefone = !telefone.trimmed().isEmpty();
    // The refusal names the missing half, not the one filled in; both blank or both filled pass.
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

QString Limpa_CIC(const QString& cic) {
    return QString::fromStdString(validacao::Limpa_documento(cic.toStdString()));
}

}  // namespace consulta
