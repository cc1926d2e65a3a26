/*
 * Supplies layout and texts for the status panels without touching a widget; the window that owns
 * the labels decides when each text is written.
 */
#include "shell/principal/BarraStatus.h"

#include <QLocale>

namespace principal {

namespace BarraStatus {

const std::array<PainelStatus, 6>& Paineis() {
    static const std::array<PainelStatus, 6> paineis = {{
        {250, false}, {100, true}, {60, false}, {60, false}, {240, true}, {50, true},
    }};
    return paineis;
}

QString Versao() { return QStringLiteral("Versão 0309.01"); }

QString Usuario(const QString& nome_digitado) { return QStringLiteral("   ") + nome_digitado; }

// Every mode other than X25 reads as TCP, so a mode added to the enum would show as TCP too.
QString Acesso(db::FormaAcesso v_forma_acesso) {
    return v_forma_acesso != db::FormaAcesso::X25 ? QStringLiteral(" TCP") : QStringLiteral(" RENPAC");
}

QString Papel(const QString& tamanho_papel) { return QStringLiteral(" ") + tamanho_papel; }

QString Data_longa(const QDate& data) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(data, QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy"));
}

QString Hora(const QTime& hora) {
    // The locale's long time format, which carries the seconds, without its time zone.
    static const QString formato = [] {
        // A long format such as "HH:mm:ss t" ends in the zone mark; taking out the "t" leaves a
        // trailing blank, which trimmed() removes.
        QString f = QLocale(QLocale::Portuguese, QLocale::Brazil).timeFormat(QLocale::LongFormat);
        f.remove(QLatin1Char('t'));
        return f.trimmed();
    }();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(hora, formato);
}

}  // namespace BarraStatus

}  // namespace principal
