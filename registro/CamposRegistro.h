// Rules shared by the registration forms: the fields a refusal may focus, the due-date window,
// the value in whole centavos, the zero date that stands for an empty birth date, and the
// masked CEP and telephone as they are stored and sent (literals included).
#pragma once

#include "db/Banco.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>

namespace registro {

enum class CampoRegistro {
    COD_MOTIVO, CIC, RG, DT_NASCIMENTO, NOME, PAI, MAE, BANCO, AGENCIA, CHEQUE, QTD_CHEQUE, VR_CHEQUE,
    DT_VENCIMENTO, VALOR, CONTRATO, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, TELEFONE,
};

// A refused form: focus the field's edit and show the message in the standard error box.
struct RecusaRegistro {
    CampoRegistro campo;
    QString mensagem;
    bool operator==(const RecusaRegistro&) const = default;
};

// The day that an empty birth date is sent and stored as: 30/12/1899.
inline QDate Data_zero() { return {1899, 12, 30}; }

// "dd/mm/yyyy", as every date goes to the bureau.
std::string Data_bureau(const QDate& data);

db::Data Data_banco(const QDate& data);
QDate Data_qt(const db::Data& data);

// The value in whole centavos as decimal text: 1.234,56 is "123456", 10 is "1000".
std::string Centavos_texto(db::Centavos valor);

// The due-date window of every registration: today - 1800 <= due <= today - 30, whole days.
std::optional<QString> Verifica_vencimento(const QDate& vencimento, const QDate& hoje);

// "99999-999" from the eight digits typed (literals and blanks ignored); empty when none was
// typed; nothing when the count is not eight.
std::optional<QString> Formata_cep(const QString& texto);

// "(99)9999-9999" from ten digits, "(99)99999-9999" from eleven (mobile numbers); empty when
// none was typed; nothing for any other count.
std::optional<QString> Formata_telefone(const QString& texto);

// The CPF/CNPJ check of every registration form: the blank text gives `em_branco`; anything
// but 11 or 14 digits with their check digits gives "Dígito verificador não confere.".
std::optional<RecusaRegistro> Verifica_cic(const QString& cic, const QString& em_branco);

}  // namespace registro
