/*
 * Finds the active REGISTRO rows of a document, builds the texts of the two cancellation calls and
 * marks a row as cancelled. Both look-ups select STATUS 'K' and read their rows through le; the
 * COD_REGISTRO they return is the key Marca_excluido needs. Once marked, a row has STATUS 'C' and
 * no longer turns up in either look-up. The PEFIN look-up and its cancellation texts replace an
 * empty birth date in the same way, so both speak of the same debtor.
 */
#include "registro/ExclusaoRegistro.h"

#include "registro/InclusaoPefin.h"

#include "db/TrabalhoConfirmado.h"

namespace registro {
namespace {

std::optional<QDate> data(const db::Comando& c, const char* campo) {
    const auto d = c.data(campo);
    if (!d) return std::nullopt;
    return Data_qt(*d);
}

// Runs a command whose parameters the caller has already defined and closes it after the last row.
// Columns are read by name, so both SELECT * queries can share it, and a column renamed in
// REGISTRO must be renamed here too.
std::vector<RegistroAtivo> le(db::Comando& c) {
    std::vector<RegistroAtivo> linhas;
    c.abre();
    while (c.proximo()) {
        RegistroAtivo r;
        const auto t = [&](const char* campo) { return QString::fromStdString(c.texto(campo)); };
        r.COD_REGISTRO = static_cast<int>(c.inteiro("COD_REGISTRO"));
        r.CIC = t("CIC");
        r.NOME = t("NOME");
        r.BANCO = t("BANCO");
        r.AGENCIA = t("AGENCIA");
        r.CHEQUE = t("CHEQUE");
        r.RG = t("RG");
        r.NOME_MAE = t("NOME_MAE");
        r.NOME_PAI = t("NOME_PAI");
        r.CONTRATO = t("CONTRATO");
        // A null value stays an empty optional, so a row without a value can be told from one of
        // zero centavos.
        if (!c.nulo("VR_CHEQUE")) r.VR_CHEQUE = c.centavos("VR_CHEQUE");
        r.DT_VENCIMENTO = data(c, "DT_VENCIMENTO");
        r.DT_DENUNCIA = data(c, "DT_DENUNCIA");
        r.DT_NASCIMENTO = data(c, "DT_NASCIMENTO");
        linhas.push_back(std::move(r));
    }
    c.fecha();
    return linhas;
}

}  // namespace

std::vector<RegistroAtivo> Cheques_ativos(db::Transacao& transacao, const QString& cic) {
    transacao.inicia_se_inativa();
    db::Comando c(transacao,
                  "SELECT * FROM REGISTRO\n"
                  "WHERE CIC = :CIC AND TIPO_REGISTRO = 'C' AND STATUS = 'K'");
    c.define("CIC", cic.toStdString());
    return le(c);
}

std::vector<RegistroAtivo> Pefin_ativos(db::Transacao& transacao, const QString& cic,
                                        const std::optional<QDate>& nascimento, const QString& nome) {
    transacao.inicia_se_inativa();
    db::Comando c(transacao,
                  "SELECT * FROM REGISTRO\n"
                  "WHERE CIC = :CIC AND\n"
                  "DT_NASCIMENTO = :DT_NASCIMENTO AND\n"
                  "NOME = :NOME AND\n"
                  "TIPO_REGISTRO = 'S' AND STATUS = 'K'");
    c.define("CIC", cic.toStdString());
    // Linha_inclusao_pefin stores the zero date when no birth date was given, so the same
    // substitution is needed here. A null parameter would match no row, since in SQL nothing
    // equals null.
    c.define("DT_NASCIMENTO", Data_banco(Nascimento_ou_zero(nascimento)));
    c.define("NOME", nome.toStdString());
    return le(c);
}

// The row is chosen by its code alone, whatever its type or present status. The 'C' written here
// is a STATUS; the 'C' in Cheques_ativos is a TIPO_REGISTRO.
void Marca_excluido(db::Transacao& transacao, int cod_registro, const QDate& hoje, int cod_usuario) {
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando c(transacao,
                      "UPDATE REGISTRO\n"
                      "SET STATUS = 'C', DT_EXCLUSAO = :DT_EXCLUSAO, COD_USUARIO_EXCLUSAO = :COD_USUARIO_EXCLUSAO\n"
                      "WHERE COD_REGISTRO = :COD_REGISTRO");
        c.define("DT_EXCLUSAO", Data_banco(hoje));
        c.define("COD_USUARIO_EXCLUSAO", int32_t{cod_usuario});
        c.define("COD_REGISTRO", int32_t{cod_registro});
        c.executa();
    });
}

Selecao Selecao_de(const std::vector<RegistroAtivo>& ativos) {
    if (ativos.empty()) return Selecao::nenhum;
    return ativos.size() == 1 ? Selecao::um : Selecao::lista;
}

std::vector<std::string> Argumentos_CancelamentoCheque(const QString& cic, const AcessoBureau& a) {
    // The two empty texts keep the user and password in sixth and seventh place, where
    // Argumentos_CancelamentoSPC has them too.
    return {a.host, a.porta, cic.toStdString(), {}, {}, a.usuario, a.senha};
}

std::vector<std::string> Argumentos_CancelamentoSPC(const QString& cic, const QString& nome,
                                                    const std::optional<QDate>& nascimento, const AcessoBureau& a) {
    return {a.host, a.porta, cic.toStdString(), nome.toStdString(), Data_bureau(Nascimento_ou_zero(nascimento)),
            a.usuario, a.senha};
}

std::optional<RecusaRegistro> Valida_exclusao_cheque(const QString& cic) {
    return Verifica_cic(cic, QStringLiteral("Informe o CPF/CNPJ do emitente."));
}

std::optional<RecusaRegistro> Valida_exclusao_pefin(const QString& cic, const std::optional<QDate>& nascimento,
                                                    const QString& nome) {
    if (auto falha = Verifica_cic(cic, QStringLiteral("Informe o CPF/CNPJ do emitente."))) return falha;
    // Eleven characters mean a CPF, a person, who must have a birth date. A 14-digit CNPJ passes
    // without one, and the look-up then uses the zero date.
    if (cic.size() == 11 && !nascimento)
        return RecusaRegistro{CampoRegistro::DT_NASCIMENTO, QStringLiteral("Informe a data do nascimento do devedor.")};
    if (nome.trimmed().isEmpty()) return RecusaRegistro{CampoRegistro::NOME, QStringLiteral("Informe o nome do devedor.")};
    return std::nullopt;
}

}  // namespace registro
