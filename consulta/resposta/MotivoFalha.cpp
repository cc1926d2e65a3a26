/*
 * Turns the status of an unanswered consultation into a Portuguese sentence for the operator.
 * Motivo_falha tries the known codes first and then the vaguer causes, so the order of its tests
 * decides the text; it quotes the raw answer only for status 99.
 */
#include "consulta/resposta/MotivoFalha.h"

#include "consulta/resposta/TrataResposta.h"

namespace consulta {

bool Retorno_legivel(const QString& retorno) {
    if (retorno == retorno_curta) return true;
    // isDigit() also accepts digits of other scripts, hence the limit to ASCII. The size is tested
    // first so that both indexes are in range.
    return retorno.size() == 2 && retorno[0].isDigit() && retorno[1].isDigit() && retorno[0].unicode() < 128 &&
           retorno[1].unicode() < 128;
}

QString Motivo_falha(const QString& retorno, const QString& bruta) {
    if (retorno == retorno_curta)
        return QStringLiteral("a resposta do bureau chegou incompleta (a conexão caiu no meio); consulte o documento "
                              "de novo");
    if (retorno == QLatin1String("10"))
        return QStringLiteral("o bureau não reconheceu o operador; confira o código do operador");
    if (retorno == QLatin1String("11"))
        return QStringLiteral("o bureau recusou a senha do operador; confira a senha do operador");
    if (retorno == QLatin1String("20")) return QStringLiteral("o bureau não reconheceu o produto pedido");
    if (retorno == QLatin1String("21"))
        return QStringLiteral("nada a consultar: faltam o CPF/CNPJ, o telefone ou a placa que o produto pede");
    if (retorno == QLatin1String("99")) {
        // The link library writes its own reason as one plain sentence; the bureau, a page.
        const QString frase = bruta.mid(2).trimmed();
        // A '<' marks a page, and text over 300 characters is not taken for a sentence either;
        // both get the general wording below.
        if (!frase.isEmpty() && frase.size() <= 300 && !frase.contains(QLatin1Char('<'))) {
            QString motivo = frase;
            if (motivo.endsWith(QLatin1Char('.'))) motivo.chop(1);
            motivo[0] = motivo[0].toLower();
            return motivo;
        }
        return QStringLiteral("o bureau não entendeu o pedido ou a ligação com ele falhou");
    }
    // Tested before the shape of the status, so that an empty answer is reported as such and not
    // as one lacking a return code.
    if (bruta.trimmed().isEmpty()) return QStringLiteral("o bureau não mandou resposta nenhuma; tente de novo");
    if (!Retorno_legivel(retorno))
        return QStringLiteral("a resposta do bureau veio sem código de retorno (fora do protocolo); tente de novo");
    return QStringLiteral("o bureau respondeu com um código de retorno desconhecido");
}

}  // namespace consulta
