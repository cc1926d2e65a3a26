/*
 * Carries a returned cheque from the form's record to the bureau and to the local table.
 * Valida_inclusao_cheque decides whether the record may go, Argumentos_RegistroCheque lays it out
 * by position for the bureau call, and Linha_inclusao_cheque lays it out by column name for
 * Grava_inclusao. The address group comes from the shared templates in all three, so a change
 * there also reaches the PEFIN form.
 */
#include "registro/InclusaoCheque.h"

#include "registro/EnderecoRegistro.h"

namespace registro {
namespace {

bool branco(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

InclusaoCheque Nova_inclusao_cheque(const QDate& hoje) {
    InclusaoCheque r;
    r.QTD_CHEQUE = 1;
    // Code 1 is "Fundos", the first entry of Motivos_cheque.
    r.COD_MOTIVO = 1;
    r.DT_DENUNCIA = hoje;
    return r;
}

const std::vector<std::pair<int, QString>>& Motivos_cheque() {
    // Built once, on the first call, so the reference returned stays valid until the program ends.
    static const std::vector<std::pair<int, QString>> motivos{
        {1, QStringLiteral("Fundos")}, {4, QStringLiteral("Encerrado")}, {5, QStringLiteral("Sustado")}};
    return motivos;
}

std::optional<RecusaRegistro> Valida_inclusao_cheque(const InclusaoCheque& r, const QDate& hoje) {
    using C = CampoRegistro;
    // The texts are UTF-8 literals with accents, as in "agência", hence fromUtf8.
    const auto recusa = [](C campo, const char* texto) { return RecusaRegistro{campo, QString::fromUtf8(texto)}; };
    if (auto falha = Verifica_cic(r.CIC, QStringLiteral("Informe o CPF/CNPJ do emitente."))) return falha;
    if (branco(r.NOME)) return recusa(C::NOME, "Informe o nome do emitente.");
    if (branco(r.BANCO)) return recusa(C::BANCO, "Informe o banco do cheque.");
    if (branco(r.AGENCIA)) return recusa(C::AGENCIA, "Informe a agência do cheque.");
    if (branco(r.CHEQUE)) return recusa(C::CHEQUE, "Informe o número do primeiro cheque.");
    if (!r.QTD_CHEQUE) return recusa(C::QTD_CHEQUE, "Informe a quantidade de cheque.");
    if (!r.VR_CHEQUE) return recusa(C::VR_CHEQUE, "Informe o valor do cheque.");
    if (!r.DT_VENCIMENTO) return recusa(C::DT_VENCIMENTO, "Informe o vencimento do cheque.");
    // The date may be dereferenced only because the line above has already refused an empty one;
    // keep the two in this order.
    if (auto falha = Verifica_vencimento(*r.DT_VENCIMENTO, hoje)) return RecusaRegistro{C::DT_VENCIMENTO, *falha};
    return Verifica_endereco(r);
}

std::vector<std::string> Argumentos_RegistroCheque(const InclusaoCheque& r, const AcessoBureau& a) {
    const auto t = [](const QString& s) { return s.toStdString(); };
    // The call goes by position, so the empty texts must stay. These eight are followed by the
    // seven address texts (9th to 15th) and the eleven below (16th to 26th). Places 5 to 8 are
    // where Argumentos_RegistroSPC puts name, birth date and parents; here the name goes in 20th
    // place.
    std::vector<std::string> textos{std::to_string(r.COD_MOTIVO), a.host, a.porta, t(r.CIC), {}, {}, {}, {}};
    Acrescenta_textos_endereco(textos, r);
    // Missing optional fields become empty texts instead of being left out, which would move every
    // later text one place forward.
    textos.insert(textos.end(), {{},
                                 Data_bureau(r.DT_DENUNCIA),
                                 r.DT_VENCIMENTO ? Data_bureau(*r.DT_VENCIMENTO) : std::string(),
                                 r.VR_CHEQUE ? Centavos_texto(*r.VR_CHEQUE) : std::string(),
                                 t(r.NOME),
                                 t(r.BANCO),
                                 t(r.AGENCIA),
                                 r.QTD_CHEQUE ? std::to_string(*r.QTD_CHEQUE) : std::string(),
                                 t(r.CHEQUE),
                                 a.usuario,
                                 a.senha});
    return textos;
}

LinhaInclusao Linha_inclusao_cheque(const InclusaoCheque& r, int cod_usuario) {
    LinhaInclusao l;
    const auto data = [](const std::optional<QDate>& d) -> db::Valor {
        // A missing date and an invalid one are both stored as null.
        return d && d->isValid() ? db::Valor{Data_banco(*d)} : db::Valor{};
    };
    l.poe("TIPO_REGISTRO", std::string("C"));
    // Holds the column's place in the insert; Grava_inclusao looks for this entry and puts the
    // next code in it.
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
    Poe_endereco(l, r);
    // Together with TIPO_REGISTRO 'C', this status is what Cheques_ativos selects by, so the row
    // can be found again for cancelling.
    l.poe("STATUS", std::string("K"));
    l.poe("COD_USUARIO", int32_t{cod_usuario});
    return l;
}

}  // namespace registro
