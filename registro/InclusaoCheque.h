// A returned cheque registered with the bureau: the form's one transient record
// (tb_tmpregistro), its checks in order, the 26 texts of RegistroCheque and the REGISTRO row
// of an accepted registration.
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

struct InclusaoCheque {
    QString CIC, NOME, BANCO, AGENCIA, CHEQUE;
    std::optional<int> QTD_CHEQUE;
    std::optional<db::Centavos> VR_CHEQUE;
    int COD_MOTIVO = 1;
    std::optional<QDate> DT_VENCIMENTO;
    QDate DT_DENUNCIA;
    QString ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE;   // CEP, TELEFONE with their literals
};

// The record as the first edit creates it: one cheque, reason 1, reported today.
InclusaoCheque Nova_inclusao_cheque(const QDate& hoje);

// The return reasons (tb_tmpmotivo), in the drop-down's order: code and description.
const std::vector<std::pair<int, QString>>& Motivos_cheque();

// The first failing check, in the form's order; nothing when the record may be sent.
std::optional<RecusaRegistro> Valida_inclusao_cheque(const InclusaoCheque& registro, const QDate& hoje);

// The 26 texts of RegistroCheque.
std::vector<std::string> Argumentos_RegistroCheque(const InclusaoCheque& registro, const AcessoBureau& acesso);

// TIPO_REGISTRO "C", STATUS "K", the record's columns and the signed-on user.
LinhaInclusao Linha_inclusao_cheque(const InclusaoCheque& registro, int cod_usuario);

inline const QString PERGUNTA_INCLUSAO_CHEQUE = QStringLiteral("Deseja efetivar o registro de inclusão deste cheque ?");
inline const QString RECUSA_INCLUSAO_CHEQUE = QStringLiteral("Não foi possível efetivar o registro de inclusão do cheque.");
inline const QString SUCESSO_INCLUSAO = QStringLiteral("Registro de inclusão efetivado com sucesso.");

}  // namespace registro
