/*
 * Puts what the registration forms hold into the shapes the bureau and the database take, and
 * checks the fields the forms share. An empty optional has two meanings here: from the Verifica_
 * functions it means the field passed, from the Formata_ functions it means the text was refused.
 */
#include "registro/CamposRegistro.h"

#include "consulta/validacao/Documento.h"

namespace registro {
namespace {

QString digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

std::string Data_bureau(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")).toStdString(); }

db::Data Data_banco(const QDate& data) { return {data.year(), data.month(), data.day()}; }

QDate Data_qt(const db::Data& data) { return {data.ano, data.mes, data.dia}; }

std::string Centavos_texto(db::Centavos valor) { return std::to_string(valor.valor); }

// Both limits are accepted because the comparisons are strict: with hoje 31/01/2024, a due date of
// 01/01/2024 passes and 02/01/2024 is refused.
std::optional<QString> Verifica_vencimento(const QDate& vencimento, const QDate& hoje) {
    if (vencimento < hoje.addDays(-1800))
        return QStringLiteral("O vencimento do cheque não pode ser superior a 5 anos.");
    if (vencimento > hoje.addDays(-30))
        return QStringLiteral("O vencimento do cheque não pode ser inferior a 30 dias.");
    return std::nullopt;
}

std::optional<QString> Formata_cep(const QString& texto) {
    const QString d = digitos(texto);
    if (d.isEmpty()) return QString();
    if (d.size() != 8) return std::nullopt;
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

std::optional<QString> Formata_telefone(const QString& texto) {
    const QString d = digitos(texto);
    if (d.isEmpty()) return QString();
    if (d.size() != 10 && d.size() != 11) return std::nullopt;
    // The hyphen goes before the last four digits: eleven digits give 7, so mid(2, 5) takes five
    // digits after the area code; ten give 6 and take four.
    const qsizetype hifen = d.size() - 4;
    return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, hifen - 2) + QLatin1Char('-') + d.mid(hifen);
}

std::optional<RecusaRegistro> Verifica_cic(const QString& cic, const QString& em_branco) {
    if (cic.trimmed().isEmpty()) return RecusaRegistro{CampoRegistro::CIC, em_branco};
    if (!validacao::Valida_documento(cic.toStdString(), {}))
        return RecusaRegistro{CampoRegistro::CIC, QStringLiteral("Dígito verificador não confere.")};
    return std::nullopt;
}

}  // namespace registro
