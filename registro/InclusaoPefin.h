// An unpaid debt registered with the bureau's PEFIN register: the form's one transient record,
// its checks in order, the 22 texts of RegistroSPC and the REGISTRO row of an accepted
// registration. An empty birth date (a company's) is sent and stored as Data_zero(), which the
// PEFIN exclusion's look-up compares with.
#pragma once

#include "registro/AcessoBureau.h"
#include "registro/CamposRegistro.h"
#include "registro/GravacaoInclusao.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace registro {

struct InclusaoPefin {
    int COD_MOTIVO = 0;   // the debtor's role: 0 buyer, 1 guarantor
    QString CIC, RG;
    std::optional<QDate> DT_NASCIMENTO;
    QString NOME, PAI, MAE;
    QDate DT_DENUNCIA;
    std::optional<QDate> DT_VENCIMENTO;
    std::optional<db::Centavos> VALOR;
    QString CONTRATO;
    QString ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE;   // CEP, TELEFONE with their literals
};

// The record as the first edit creates it: a buyer, reported today.
InclusaoPefin Nova_inclusao_pefin(const QDate& hoje);

// The debtor roles, in the drop-down's order: code and description.
const std::vector<std::pair<int, QString>>& Tipos_devedor();

// "C" for the buyer (0), "F" for any other code.
std::string Letra_devedor(int cod_motivo);

// The birth date as sent and stored: Data_zero() when empty.
QDate Nascimento_ou_zero(const std::optional<QDate>& nascimento);

// The first failing check, in the form's order; nothing when the record may be sent.
std::optional<RecusaRegistro> Valida_inclusao_pefin(const InclusaoPefin& registro, const QDate& hoje);

// The 22 texts of RegistroSPC.
std::vector<std::string> Argumentos_RegistroSPC(const InclusaoPefin& registro, const AcessoBureau& acesso);

// TIPO_REGISTRO "S", STATUS "K", the record's columns (the debt value in VR_CHEQUE) and the
// signed-on user.
LinhaInclusao Linha_inclusao_pefin(const InclusaoPefin& registro, int cod_usuario);

inline const QString PERGUNTA_INCLUSAO_PEFIN = QStringLiteral("Deseja efetivar o registro de inclusão deste devedor ?");
inline const QString RECUSA_INCLUSAO_PEFIN = QStringLiteral("Não foi possível efetivar o registro de inclusão do devedor.");

}  // namespace registro
