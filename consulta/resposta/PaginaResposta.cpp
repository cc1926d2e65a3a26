#include "consulta/resposta/PaginaResposta.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <QFile>

namespace consulta {

QByteArray Bytes_pagina(const QString& pagina) {
    QString texto = pagina;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    QString saida;
    if (!pagina.isEmpty()) saida = texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Every text reaching a page came from Windows-1252 sources; '?' only guards the impossible.
    return QByteArray::fromStdString(quiral::utf8_para_win1252(saida.toStdString(), '?'));
}

void Grava_pagina(const QString& caminho, const QString& pagina) {
    QFile arquivo(caminho);
    const QByteArray bytes = Bytes_pagina(pagina);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(caminho, arquivo.errorString()));
    }
}

QString Le_pagina(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw quiral::Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(caminho, arquivo.errorString()));
    return QString::fromStdString(quiral::win1252_para_utf8(arquivo.readAll().toStdString()));
}

}  // namespace consulta
