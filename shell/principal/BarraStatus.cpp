#include "BarraStatus.h"

#include <QLocale>

namespace BarraStatus {

const std::array<PainelStatus, 6>& Paineis() {
    static const std::array<PainelStatus, 6> paineis = {{
        {250, false}, {100, true}, {60, false}, {60, false}, {240, true}, {50, true},
    }};
    return paineis;
}

QString Versao() { return QStringLiteral("Versão 0309.01"); }

QString Usuario(const QString& nome_digitado) { return QStringLiteral("   ") + nome_digitado; }

QString Acesso(const std::string& v_forma_acesso) {
    return v_forma_acesso == "0" ? QStringLiteral(" TCP") : QStringLiteral(" RENPAC");
}

QString Papel(const QString& tamanho_papel) { return QStringLiteral(" ") + tamanho_papel; }

QString Data_longa(const QDate& data) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(data, QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy"));
}

QString Hora(const QTime& hora) { return hora.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace BarraStatus
