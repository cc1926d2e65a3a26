#include "registro/InclusaoCheque.h"

namespace registro {
namespace {

bool branco(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

InclusaoCheque Nova_inclusao_cheque(const QDate& hoje) {
    InclusaoCheque r;
    r.QTD_CHEQUE = 1;
    r.COD_MOTIVO = 1;
    r.DT_DENUNCIA = hoje;
    return r;
}

const std::vector<std::pair<int, QString>>& Motivos_cheque() {
    static const std::vector<std::pair<int, QString>> motivos{
        {1, QStringLiteral("Fundos")}, {4, QStringLiteral("Encerrado")}, {5, QStringLiteral("Sustado")}};
    return motivos;
}

std::optional<RecusaRegistro> Valida_inclusao_cheque(const InclusaoCheque& r, const QDate& hoje) {
    using C = CampoRegistro;
    const auto recusa = [](C campo, const char* texto) { return RecusaRegistro{campo, QString::fromUtf8(texto)}; };
    if (auto falha = Verifica_cic(r.CIC, QStringLiteral("Informe o CPF/CNPJ do emitente."))) return falha;
    if (branco(r.NOME)) return recusa(C::NOME, "Informe o nome do emitente.");
    if (branco(r.BANCO)) return recusa(C::BANCO, "Informe o banco do cheque.");
    if (branco(r.AGENCIA)) return recusa(C::AGENCIA, "Informe a agência do cheque.");
    if (branco(r.CHEQUE)) return recusa(C::CHEQUE, "Informe o número do primeiro cheque.");
    if (!r.QTD_CHEQUE) return recusa(C::QTD_CHEQUE, "Informe a quantidade de cheque.");
    if (!r.VR_CHEQUE) return recusa(C::VR_CHEQUE, "Informe o valor do cheque.");
    if (!r.DT_VENCIMENTO) return recusa(C::DT_VENCIMENTO, "Informe o vencimento do cheque.");
    if (auto falha = Verifica_vencimento(*r.DT_VENCIMENTO, hoje)) return RecusaRegistro{C::DT_VENCIMENTO, *falha};
    if (branco(r.ENDERECO)) return recusa(C::ENDERECO, "Informe o logradouro e número.");
    if (branco(r.BAIRRO)) return recusa(C::BAIRRO, "Informe o bairro do endereço.");
    if (branco(r.CIDADE)) return recusa(C::CIDADE, "Informe a cidade do endereço.");
    if (branco(r.UF)) return recusa(C::UF, "Informe a UF do endereço.");
    if (r.CEP.isEmpty()) return recusa(C::CEP, "Informe o CEP do endereço.");
    return std::nullopt;
}

std::vector<std::string> Argumentos_RegistroCheque(const InclusaoCheque& r, const AcessoBureau& a) {
    const auto t = [](const QString& s) { return s.toStdString(); };
    return {std::to_string(r.COD_MOTIVO),
            a.host,
            a.porta,
            t(r.CIC),
            {}, {}, {}, {},
            t(r.ENDERECO),
            t(r.COMPLEMENTO),
            t(r.BAIRRO),
            t(r.CIDADE),
            t(r.UF),
            t(r.CEP),
            t(r.TELEFONE),
            {},
            Data_bureau(r.DT_DENUNCIA),
            r.DT_VENCIMENTO ? Data_bureau(*r.DT_VENCIMENTO) : std::string(),
            r.VR_CHEQUE ? Centavos_texto(*r.VR_CHEQUE) : std::string(),
            t(r.NOME),
            t(r.BANCO),
            t(r.AGENCIA),
            r.QTD_CHEQUE ? std::to_string(*r.QTD_CHEQUE) : std::string(),
            t(r.CHEQUE),
            a.usuario,
            a.senha};
}

LinhaInclusao Linha_inclusao_cheque(const InclusaoCheque& r, int cod_usuario) {
    LinhaInclusao l;
    const auto data = [](const std::optional<QDate>& d) -> db::Valor {
        return d && d->isValid() ? db::Valor{Data_banco(*d)} : db::Valor{};
    };
    l.poe("TIPO_REGISTRO", std::string("C"));
    l.poe("COD_REGISTRO", std::monostate{});
    l.poe_texto("CIC", r.CIC);
    l.poe_texto("NOME", r.NOME);
    l.poe_texto("BANCO", r.BANCO);
    l.poe_texto("AGENCIA", r.AGENCIA);
    l.poe_texto("CHEQUE", r.CHEQUE);
    l.poe("QTD_CHEQUE", r.QTD_CHEQUE ? db::Valor{int32_t{*r.QTD_CHEQUE}} : db::Valor{});
    l.poe("VR_CHEQUE", r.VR_CHEQUE ? db::Valor{*r.VR_CHEQUE} : db::Valor{});
    l.poe("COD_MOTIVO", int32_t{r.COD_MOTIVO});
    l.poe("DT_VENCIMENTO", data(r.DT_VENCIMENTO));
    l.poe("DT_DENUNCIA", data(r.DT_DENUNCIA));
    l.poe_texto("LOGRADOURO", r.ENDERECO);
    l.poe_texto("COMPLEMENTO", r.COMPLEMENTO);
    l.poe_texto("BAIRRO", r.BAIRRO);
    l.poe_texto("CIDADE", r.CIDADE);
    l.poe_texto("UF", r.UF);
    l.poe_texto("CEP", r.CEP);
    l.poe_texto("TELEFONE", r.TELEFONE);
    l.poe("STATUS", std::string("K"));
    l.poe("COD_USUARIO", int32_t{cod_usuario});
    return l;
}

}  // namespace registro
