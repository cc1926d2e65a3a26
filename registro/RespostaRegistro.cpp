/*
 * Splits the bureau's fixed-position answer into status and reason, and tells a refusal from an
 * answer whose outcome is unknown.
 */
#include "registro/RespostaRegistro.h"

namespace registro {
namespace {

QString motivo(const QString& resposta) { return resposta.mid(3, 45).trimmed(); }

}  // namespace

RespostaRegistro Le_resposta_registro(const QString& resposta) {
    if (resposta.startsWith(QLatin1String("000"))) return {true, {}};
    return {false, motivo(resposta)};
}

bool Resultado_incerto(const QString& resposta) {
    if (!resposta.startsWith(QLatin1String("999"))) return false;
    // Compared exactly with the trimmed reason, which holds 45 characters at most: the second text
    // is 45 long and just fits, and a longer one would never match.
    static const QString incertos[] = {
        QStringLiteral("Tempo esgotado aguardando o bureau."),
        QStringLiteral("Conexão interrompida durante a transferência."),
        QStringLiteral("O bureau encerrou a conexão sem responder."),
    };
    const QString m = motivo(resposta);
    for (const QString& i : incertos)
        if (m == i) return true;
    return false;
}

QString Mensagem_recusa(const QString& texto, const QString& resposta) {
    return texto + QLatin1Char('\r') + motivo(resposta);
}

}  // namespace registro
