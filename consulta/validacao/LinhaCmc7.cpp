/*
 * Recognises which layout a cheque line has, cuts it into three groups and picks the cheque fields
 * out of them. Nothing here checks digits: short input just yields short or empty fields, so
 * validation belongs between cutting and extracting.
 */
#include "consulta/validacao/LinhaCmc7.h"

#include "consulta/validacao/Caracteres.h"
#include "consulta/validacao/DigitoC3.h"

namespace validacao {

GruposCmc7 Corta_grupos(std::string_view linha, LayoutCmc7 layout) {
    // A reader line carries one extra character in front, which shifts all three groups by one.
    const std::size_t deslocamento = layout == LayoutCmc7::Leitora ? 1 : 0;
    const auto caracteres = Divide_caracteres(linha);
    // The starts 0, 9 and 20 step over the separators at 8 and 19.
    return {Copia_caracteres(caracteres, deslocamento + 0, 8),
            Copia_caracteres(caracteres, deslocamento + 9, 10),
            Copia_caracteres(caracteres, deslocamento + 20, 12)};
}

std::optional<LayoutCmc7> Identifica_layout(std::string_view linha) {
    const auto caracteres = Divide_caracteres(linha);
    if (caracteres.size() == TAMANHO_LINHA_LEITORA) return LayoutCmc7::Leitora;
    // The length is tested first, which keeps the indexes 8 and 19 within range.
    if (caracteres.size() == TAMANHO_LINHA_DIGITADA && caracteres[8] == "." && caracteres[19] == ".")
        return LayoutCmc7::Digitado;
    return std::nullopt;
}

DadosCheque Extrai_dados_cheque(const GruposCmc7& g) {
    const auto g1 = Divide_caracteres(g.grupo1);
    const auto g2 = Divide_caracteres(g.grupo2);
    const auto g3 = Divide_caracteres(g.grupo3);
    DadosCheque d;
    d.comp = Copia_caracteres(g2, 0, 3);
    d.banco = Copia_caracteres(g1, 0, 3);
    d.agencia = Copia_caracteres(g1, 3, 4);
    d.numero = Copia_caracteres(g2, 3, 6);
    d.digito = Digito_c3(d.numero);
    d.conta_corrente = Copia_caracteres(g3, 3, 8);
    return d;
}

}  // namespace validacao
