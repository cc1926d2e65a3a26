/*
 * Turns the validators' results into decisions for a screen: accept, or refuse with a field to
 * focus and a message. A cheque line is cut, checked and only then mined for its fields, so
 * refused lines return no cheque data. The rules keep no state and change nothing themselves.
 */
#include "consulta/validacao/RegrasCampo.h"

#include "consulta/validacao/Caracteres.h"
#include "consulta/validacao/Cmc7.h"
#include "consulta/validacao/DigitoC3.h"
#include "consulta/validacao/Documento.h"
#include "consulta/validacao/Mensagens.h"

namespace validacao {

std::optional<Recusa> Regra_cic(std::string_view cic, std::string_view produto) {
    // Trimming only decides whether the field is blank; the untrimmed text is validated, so a
    // valid number with a leading space is refused.
    if (Apara(cic).empty() || Valida_documento(cic, produto)) return std::nullopt;
    return Recusa{Campo::CIC, std::string(MSG_DOCUMENTO_INVALIDO)};
}

std::string_view Mensagem_cmc7(int verificacao, LayoutCmc7 layout) {
    switch (verificacao) {
    case 1: return MSG_CMC7_GRUPO1;
    case 2: return MSG_CMC7_GRUPO2;
    // Check 3 lands here, the only one whose wording depends on the layout.
    default:
        return layout == LayoutCmc7::Leitora ? MSG_CMC7_GRUPO3_LEITORA : MSG_CMC7_GRUPO3_DIGITADO;
    }
}

ResultadoRegraCmc7 Regra_cmc7(std::string_view linha, LayoutCmc7 layout) {
    // Starts as the blank-line result: empty data, no refusal. The later branches overwrite just
    // what differs.
    ResultadoRegraCmc7 r{ResultadoRegraCmc7::Situacao::Vazia, layout, {}, 0, std::nullopt, false};
    if (Apara(linha).empty()) return r;

    const auto grupos = Corta_grupos(linha, layout);
    const auto resultado = Valida_cmc7(grupos.grupo1, grupos.grupo2, grupos.grupo3);
    if (!resultado) {
        r.situacao = ResultadoRegraCmc7::Situacao::Invalida;
        r.verificacao_falha = resultado.verificacao_falha;
        const auto campo = layout == LayoutCmc7::Leitora ? Campo::CMC7 : Campo::CMC7_DIGITADO;
        r.recusa = Recusa{campo, std::string(Mensagem_cmc7(resultado.verificacao_falha, layout))};
        r.esvazia_campo = layout == LayoutCmc7::Leitora;
        return r;
    }
    r.situacao = ResultadoRegraCmc7::Situacao::Valida;
    r.dados = Extrai_dados_cheque(grupos);
    return r;
}

std::optional<Recusa> Regra_digito_c3(std::string_view numero, std::string_view digito, Campo campo_alterado) {
    // The digit is compared untrimmed. A non-blank number shorter than six characters has an empty
    // C3, so any non-blank digit beside it is refused.
    if (Apara(numero).empty() || Apara(digito).empty() || digito == Digito_c3(numero)) return std::nullopt;
    return Recusa{campo_alterado, std::string(MSG_DIGITO_C3)};
}

std::optional<Recusa> Regra_valor(std::optional<db::Centavos> centavos) {
    const int64_t valor = centavos.value_or(db::Centavos{}).valor;
    if (valor < 0) return Recusa{Campo::VALOR, std::string(MSG_VALOR_NEGATIVO)};
    if (valor == 0) return Recusa{Campo::VALOR, std::string(MSG_VALOR_ZERO)};
    return std::nullopt;
}

}  // namespace validacao
