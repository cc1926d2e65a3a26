/*
 * Carries a debtor's record from the form to the bureau and to the local table: the checks come
 * first, then the same record is laid out by position for RegistroSPC and by column for REGISTRO.
 * An empty birth date becomes the zero date in both layouts through Nascimento_ou_zero, which the
 * cancelling code also uses, so its look-up by birth date finds the rows written here.
 */
#include "registro/InclusaoPefin.h"

#include "registro/EnderecoRegistro.h"

namespace registro {
namespace {

bool branco(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

InclusaoPefin Nova_inclusao_pefin(const QDate& hoje) {
    InclusaoPefin r;
    // 0 is "Comprador", the first entry of Tipos_devedor.
    r.COD_MOTIVO = 0;
    r.DT_DENUNCIA = hoje;
    return r;
}

const std::vector<std::pair<int, QString>>& Tipos_devedor() {
    static const std::vector<std::pair<int, QString>> tipos{{0, QStringLiteral("Comprador")},
                                                            {1, QStringLiteral("Fiador")}};
    return tipos;
}

// The bureau gets the letter while the row stores the number. Every code but 0 gives "F", so a
// third entry in Tipos_devedor would be sent as a guarantor until this changes.
std::string Letra_devedor(int cod_motivo) { return cod_motivo == 0 ? "C" : "F"; }

// An invalid date counts as an empty one.
QDate Nascimento_ou_zero(const std::optional<QDate>& nascimento) {
    return nascimento && nascimento->isValid() ? *nascimento : Data_zero();
}

std::optional<RecusaRegistro> Valida_inclusao_pefin(const InclusaoPefin& r, const QDate& hoje) {
    using C = CampoRegistro;
    const auto recusa = [](C campo, const char* texto) { return RecusaRegistro{campo, QString::fromUtf8(texto)}; };
    if (auto falha = Verifica_cic(r.CIC, QStringLiteral("Informe o CPF/CNPJ do devedor."))) return falha;
    // RG and birth date are asked only of a person, whose CPF has 11 digits. Verifica_cic has
    // already limited the text to a valid document, so the length is enough to tell it from a
    // 14-digit CNPJ.
    if (r.CIC.size() == 11) {
        if (branco(r.RG)) return recusa(C::RG, "Informe o RG do devedor.");
        if (!r.DT_NASCIMENTO) return recusa(C::DT_NASCIMENTO, "Informe a data do nascimento do devedor.");
    }
    if (branco(r.NOME)) return recusa(C::NOME, "Informe o nome do devedor.");
    if (!r.DT_VENCIMENTO) return recusa(C::DT_VENCIMENTO, "Informe o vencimento do cheque.");
    if (auto falha = Verifica_vencimento(*r.DT_VENCIMENTO, hoje)) return RecusaRegistro{C::DT_VENCIMENTO, *falha};
    if (!r.VALOR) return recusa(C::VALOR, "Informe o valor da dívida.");
    // Presence is tested first because the value is dereferenced here; one centavo is the least
    // accepted.
    if (r.VALOR->valor <= 0) return recusa(C::VALOR, "O valor da dívida deve ser maior que zero.");
    if (r.CONTRATO.isEmpty()) return recusa(C::CONTRATO, "Informe o contrato.");
    return Verifica_endereco(r);
}

std::vector<std::string> Argumentos_RegistroSPC(const InclusaoPefin& r, const AcessoBureau& a) {
    const auto t = [](const QString& s) { return s.toStdString(); };
    // RegistroSPC takes 22 texts by position: these eight, the seven of the address (9th to 15th)
    // and the seven below (16th to 22nd), with the user and password last. An empty field still
    // sends its empty text, so the places hold.
    std::vector<std::string> textos{Letra_devedor(r.COD_MOTIVO), a.host, a.porta, t(r.CIC), t(r.NOME),
                                    Data_bureau(Nascimento_ou_zero(r.DT_NASCIMENTO)), t(r.PAI), t(r.MAE)};
    Acrescenta_textos_endereco(textos, r);
    textos.insert(textos.end(), {t(r.RG),
                                 Data_bureau(r.DT_DENUNCIA),
                                 r.DT_VENCIMENTO ? Data_bureau(*r.DT_VENCIMENTO) : std::string(),
                                 r.VALOR ? Centavos_texto(*r.VALOR) : std::string(),
                                 t(r.CONTRATO),
                                 a.usuario,
                                 a.senha});
    return textos;
}

LinhaInclusao Linha_inclusao_pefin(const InclusaoPefin& r, int cod_usuario) {
    LinhaInclusao l;
    l.poe("TIPO_REGISTRO", std::string("S"));
    l.poe("COD_REGISTRO", std::monostate{});
    // The record's COD_MOTIVO is the debtor type in this form, hence the different column name.
    l.poe("COD_TIPO_DEVEDOR", int32_t{r.COD_MOTIVO});
    l.poe_texto("CIC", r.CIC);
    l.poe_texto("RG", r.RG);
    // Written as the zero date and not as null, because Pefin_ativos compares this column with
    // "=".
    l.poe("DT_NASCIMENTO", Data_banco(Nascimento_ou_zero(r.DT_NASCIMENTO)));
    l.poe_texto("NOME", r.NOME);
    l.poe_texto("NOME_PAI", r.PAI);
    l.poe_texto("NOME_MAE", r.MAE);
    l.poe("DT_DENUNCIA", Data_banco(r.DT_DENUNCIA));
    l.poe("DT_VENCIMENTO", r.DT_VENCIMENTO ? db::Valor{Data_banco(*r.DT_VENCIMENTO)} : db::Valor{});
    // The debt shares the column of the cheque's value, and the selection list reads it back from
    // there as VR_CHEQUE.
    l.poe("VR_CHEQUE", r.VALOR ? db::Valor{*r.VALOR} : db::Valor{});
    l.poe_texto("CONTRATO", r.CONTRATO);
    Poe_endereco(l, r);
    // Pefin_ativos selects by this status and TIPO_REGISTRO 'S'; a row with other values would not
    // be offered for cancelling.
    l.poe("STATUS", std::string("K"));
    l.poe("COD_USUARIO", int32_t{cod_usuario});
    return l;
}

}  // namespace registro
