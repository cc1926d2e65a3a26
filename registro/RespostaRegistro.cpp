#include "registro/RespostaRegistro.h"

namespace registro {
namespace {

QString motivo(const QString& resposta) { return resposta.mid(3, 45).trimmed(); }

}  // namespace

RespostaRegistro Le_resposta_registro(const QString& resposta) {
    if (resposta.startsWith(QLatin1String("000"))) return {true, {}};
    return {false, motivo(resposta)};
}

QString Mensagem_recusa(const QString& texto, const QString& resposta) {
    return texto + QLatin1Char('\r') + motivo(resposta);
}

}  // namespace registro
