/*
 * Scans a lot file's raw bytes once and returns at the first sign that they are not text, so the
 * reason names the earliest bad line; a second function wraps that reason in the refusal message.
 */
#include "consulta/lote/TextoArquivo.h"

namespace consulta {

std::optional<QString> Motivo_nao_texto(QByteArrayView bytes) {
    // Tested before the scan, because ASCII in UTF-16 has a NUL beside each letter and would
    // otherwise be refused with the vaguer reason.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("está em UTF-16; grave-o como texto ANSI ou UTF-8");
    qsizetype linha = 1, inicio = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0') return QStringLiteral("a linha %1 tem bytes nulos").arg(linha);
        if (c == '\n') {
            ++linha;
            inicio = i + 1;
        } else if (i - inicio > maximo_bytes_linha) {   // a CR before the LF does not count
            return QStringLiteral("a linha %1 passa de %2 caracteres").arg(linha).arg(maximo_bytes_linha);
        }
    }
    return std::nullopt;
}

QString Texto_arquivo_nao_texto(const QString& arquivo, const QString& motivo) {
    return QStringLiteral("O arquivo \"%1\" não é um arquivo de texto (%2). Nenhuma linha foi incluída.").arg(arquivo, motivo);
}

}  // namespace consulta
