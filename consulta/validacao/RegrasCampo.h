// Field rules of the consultation entry records (tb_tmpconsulta and the lot entry), as plain
// decisions: the screen applies them when a new value is about to be stored in a field.
#pragma once

#include "consulta/validacao/LinhaCmc7.h"
#include "db/Centavos.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace validacao {

// Entry-record fields whose edit a rule may focus.
enum class Campo { CIC, CMC7, CMC7_DIGITADO, NUMERO, DIGITO, VALOR };

// A refused value: focus the field's edit, keep the old value, show the message as an error.
struct Recusa {
    Campo foco;
    std::string mensagem;
    bool operator==(const Recusa&) const = default;
};

// CIC: blank is accepted unchecked; otherwise Valida_documento of the value as typed.
std::optional<Recusa> Regra_cic(std::string_view cic, std::string_view produto);

// CMC7 / CMC7_DIGITADO.
struct ResultadoRegraCmc7 {
    enum class Situacao {
        Vazia,     // blank line: clear the six cheque fields (dados is all empty), accept
        Valida,    // clear DIGITO, set UTILIZA_CMC7 "S", store dados in field order, focus VALOR
        Invalida,  // UTILIZA_CMC7 "N", the cheque fields keep what they held; see recusa
    };
    Situacao situacao;
    LayoutCmc7 layout;
    DadosCheque dados;
    int verificacao_falha = 0;
    // Invalida: for a reader line, show the message in an "Atenção" box with the error icon,
    // then empty and focus the reader edit and refuse silently (esvazia_campo). For a typed
    // line, focus its edit and refuse with the message; the text stays for correction.
    std::optional<Recusa> recusa;
    bool esvazia_campo = false;

    std::string utiliza_cmc7() const { return situacao == Situacao::Valida ? "S" : "N"; }
};

ResultadoRegraCmc7 Regra_cmc7(std::string_view linha, LayoutCmc7 layout);

// The message for a failed check (1, 2 or 3) in each layout.
std::string_view Mensagem_cmc7(int verificacao, LayoutCmc7 layout);

// NUMERO / DIGITO: both non-blank and DIGITO differing from Digito_c3(NUMERO) refuses,
// focusing the field being changed (campo_alterado is Campo::NUMERO or Campo::DIGITO).
std::optional<Recusa> Regra_digito_c3(std::string_view numero, std::string_view digito, Campo campo_alterado);

// VALOR; an emptied value (nullopt) counts as zero.
std::optional<Recusa> Regra_valor(std::optional<db::Centavos> valor);

}  // namespace validacao
