// Cancelling registrations: the look-up of a drawer's or a debtor's active local copies, the
// texts of CancelamentoCheque and CancelamentoSPC, and the mark that a copy was cancelled.
#pragma once

#include "registro/AcessoBureau.h"
#include "registro/CamposRegistro.h"

#include "db/Banco.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace registro {

// One active REGISTRO row as the selection lists show it.
struct RegistroAtivo {
    int COD_REGISTRO = 0;
    QString CIC, NOME, BANCO, AGENCIA, CHEQUE, RG, NOME_MAE, NOME_PAI, CONTRATO;
    std::optional<db::Centavos> VR_CHEQUE;
    std::optional<QDate> DT_VENCIMENTO, DT_DENUNCIA, DT_NASCIMENTO;
};

// "SELECT * FROM REGISTRO" / "WHERE CIC = :CIC AND TIPO_REGISTRO = 'C' AND STATUS = 'K'",
// in the order the database returns them.
std::vector<RegistroAtivo> Cheques_ativos(db::Transacao& transacao, const QString& cic);

// The PEFIN rows equal in document, birth date (Data_zero() for an empty one) and name.
std::vector<RegistroAtivo> Pefin_ativos(db::Transacao& transacao, const QString& cic,
                                        const std::optional<QDate>& nascimento, const QString& nome);

// STATUS "C", DT_EXCLUSAO today, COD_USUARIO_EXCLUSAO the signed-on user, in the row of that
// code; commits with the context retained. On failure rolls back with the context retained
// and passes the error on.
void Marca_excluido(db::Transacao& transacao, int cod_registro, const QDate& hoje, int cod_usuario);

// The outcome of the local look-up: 0 rows or 1 row choose by themselves; more need the list.
enum class Selecao { nenhum, um, lista };
Selecao Selecao_de(const std::vector<RegistroAtivo>& ativos);

std::vector<std::string> Argumentos_CancelamentoCheque(const QString& cic, const AcessoBureau& acesso);
std::vector<std::string> Argumentos_CancelamentoSPC(const QString& cic, const QString& nome,
                                                    const std::optional<QDate>& nascimento,
                                                    const AcessoBureau& acesso);

// Checks of the exclusion forms, first failure first.
std::optional<RecusaRegistro> Valida_exclusao_cheque(const QString& cic);
std::optional<RecusaRegistro> Valida_exclusao_pefin(const QString& cic, const std::optional<QDate>& nascimento,
                                                    const QString& nome);

inline const QString PERGUNTA_EXCLUSAO_CHEQUE = QStringLiteral("Deseja efetivar o registro de exclusão deste CPF/CNPJ ?");
inline const QString PERGUNTA_EXCLUSAO_PEFIN = QStringLiteral("Deseja efetivar o registro de exclusão deste devedor ?");
inline const QString SUCESSO_EXCLUSAO = QStringLiteral("Registro de exclusão efetivado com sucesso.");
inline const QString RECUSA_EXCLUSAO_CHEQUE = QStringLiteral("Não foi possível efetivar o registro de exclusão do cheque.");
inline const QString RECUSA_EXCLUSAO_PEFIN = QStringLiteral("Não foi possível efetivar o registro de exclusão.");
inline const QString NENHUM_CHEQUE = QStringLiteral("Nenhum cheque foi selecionado para exclusão.");
inline const QString NENHUM_DEVEDOR = QStringLiteral("Nenhum devedor foi selecionado para exclusão.");
inline const QString FALHA_EXCLUSAO_LOCAL = QStringLiteral("Problemas na exclusão do registro.");

}  // namespace registro
