// tb_tmpconsulta of the cheque consultation screen: one record, in memory only, with the field
// rules of the cheque entry (CMC-7 lines, C3 digit, value) and the due-date default.
#pragma once

#include "consulta/entrada/CamposEntrada.h"
#include "db/Centavos.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace consulta {

struct RegistroCheque {
    QString CIC, DDD, TELEFONE;
    QString CMC7;                  // reader line
    QString COMP, BANCO, AGENCIA, CONTA_CORRENTE, NUMERO, DIGITO;
    std::optional<db::Centavos> VALOR;  // empty when not given
    std::optional<QDate> DT_VENCIMENTO;
    QString UTILIZA_CMC7 = QStringLiteral("N");
    QString CMC7_DIGITADO;         // typed line, dots included

    // The value in whole centavos, as sent to the bureau.
    int64_t VR_INTEIRO() const { return VALOR.value_or(db::Centavos{}).valor; }

    // Stores a typed value after its field rule. A refused value leaves the record unchanged.
    Definicao define(CampoEntrada campo, const QString& texto, const QString& produto);
    // The field as its edit shows it: the value as "1.234,57", the date as "dd/mm/yyyy".
    QString texto(CampoEntrada campo) const;
    void limpa() { *this = {}; }

    // Leaving the due-date edit with no date stores today's date.
    void vencimento_padrao(const QDate& hoje);

private:
    Definicao define_linha(CampoEntrada campo, const QString& linha);
};

// A due date further away than this is a typing slip (31/12/9999), not a post-dated cheque.
inline constexpr int anos_maximos_vencimento = 5;
inline const QString texto_vencimento_distante =
    QStringLiteral("O vencimento do cheque não pode ser superior a %1 anos da data corrente.").arg(anos_maximos_vencimento);

// The cheque screen's checks before a run, in their fixed order. An empty due date becomes
// `hoje` and the check goes on; the due date runs from today to anos_maximos_vencimento ahead.
std::optional<Recusa> Verifica_campos(RegistroCheque& tb, const QDate& hoje);

inline const QString formato_data = QStringLiteral("dd/MM/yyyy");

}  // namespace consulta
