// The operator-facing sentences of the entry-record field rules.
#pragma once

#include <string_view>

namespace validacao {

inline constexpr std::string_view MSG_DOCUMENTO_INVALIDO = "Documento inválido.";
inline constexpr std::string_view MSG_CMC7_GRUPO1 =
    "Código CMC7 inválido. Erro no grupo 1 ou no 1o. dígito do grupo 3.";
inline constexpr std::string_view MSG_CMC7_GRUPO2 =
    "Código CMC7 inválido. Erro no grupo 2 ou no último dígito do grupo 1.";
// The reader's text has no final full stop; the typed line's has.
inline constexpr std::string_view MSG_CMC7_GRUPO3_LEITORA = "Código CMC7 inválido. Erro no grupo 3";
inline constexpr std::string_view MSG_CMC7_GRUPO3_DIGITADO = "Código CMC7 inválido. Erro no grupo 3.";
inline constexpr std::string_view MSG_DIGITO_C3 = "Digito C3 não confere.";
inline constexpr std::string_view MSG_VALOR_NEGATIVO = "O valor do cheque não pode ser negativo.";
inline constexpr std::string_view MSG_VALOR_ZERO = "O valor do cheque não pode ser zero.";
// Caption of the box in which a bad reader line is shown.
inline constexpr std::string_view TITULO_ATENCAO = "Atenção";

}  // namespace validacao
