/*
 * Stores answer pages as Windows-1252 files with CRLF line ends and reads them back as Unicode
 * text. Grava_pagina takes its bytes from Bytes_pagina and reports a failed write as quiral::Erro.
 * Protege_pasta_paginas is a separate step, which the caller takes before writing.
 */
#include "consulta/resposta/PaginaResposta.h"

#include "shell/comum/ArquivoIni.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Win1252.h"

#include <QFile>

#include <system_error>

namespace consulta {

QByteArray Bytes_pagina(const QString& pagina) {
    QString texto = pagina;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One final line end is dropped because one is added back below: "a" and "a\n" both give
    // "a\r\n", while "a\n\n" keeps its blank line.
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    QString saida;
    // Tests the page as given, not the shortened text: an empty page stays at zero bytes, but "\n"
    // still gives "\r\n".
    if (!pagina.isEmpty()) saida = texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Every text reaching a page came from Windows-1252 sources; '?' only guards the impossible.
    return QByteArray::fromStdString(quiral::utf8_para_win1252(saida.toStdString(), '?'));
}

void Grava_pagina(const QString& caminho, const QString& pagina) {
    const QByteArray bytes = Bytes_pagina(pagina);
    // Through a temporary name, synced and renamed: a crash leaves no half-written page under
    // the name a journal row points at.
    try {
        quiral::grava_arquivo_atomico(caminho.toStdString(), std::string_view(bytes.constData(), bytes.size()),
                                      quiral::OpcoesGravacao{modo_pagina});
    } catch (const std::system_error& erro) {
        throw quiral::Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(caminho, QString::fromLocal8Bit(erro.code().message().c_str())));
    }
}

void Protege_pasta_paginas(const std::filesystem::path& pasta) {
    namespace fs = std::filesystem;
    std::error_code erro;
    const auto estado = fs::status(pasta, erro);
    // A missing folder is no error here; the write that follows reports it.
    if (erro || !fs::is_directory(estado)) return;
    const auto alheias = fs::perms::group_all | fs::perms::others_all;
    // The mode is changed only when group or others hold some permission, and a failed change is
    // not reported.
    if ((estado.permissions() & alheias) != fs::perms::none)
        fs::permissions(pasta, fs::perms(modo_pasta_paginas), erro);
}

QString Le_pagina(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw quiral::Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(caminho, arquivo.errorString()));
    // The file is opened without the Text flag, so CRLF line ends reach the caller unchanged.
    return QString::fromStdString(quiral::win1252_para_utf8(arquivo.readAll().toStdString()));
}

}  // namespace consulta
