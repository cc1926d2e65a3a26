// Turning the bureau's raw answer into the page the operator sees: status, the configured
// find-and-replace pairs, the operator header, and the rule that flags a too-short answer.
#pragma once

#include <QString>

#include <array>

namespace quiral { class ArquivoConfiguracao; }

namespace consulta {

struct ParSubstituicao {
    QString procurar;     // empty: the pair is skipped
    QString substituir;   // may be empty: the matches are deleted
};

using ParesSubstituicao = std::array<ParSubstituicao, 6>;

// "Procurar"/"Substituir", "Expressao_1" to "Expressao_6", read silently on every answer.
ParesSubstituicao Le_pares_substituicao(const quiral::ArquivoConfiguracao& ini);

struct RespostaTratada {
    QString retorno;   // first two characters of the raw answer: v_retorno
    QString texto;     // operator header followed by the body, pairs applied
};

RespostaTratada Trata_resposta(const QString& bruta, const QString& nome_usuario,
                               const ParesSubstituicao& pares);

inline const QString retorno_respondida = QStringLiteral("00");
inline const QString retorno_curta = QStringLiteral("XX");
// An answered page shorter than this was cut off after the request.
inline constexpr int tamanho_minimo_pagina = 2000;

struct Exibicao {
    QString retorno;   // v_retorno after the rule: "XX" for a too-short "00" answer
    QString pagina;    // what is written to consultatmp.htm and shown
};

Exibicao Regra_exibicao(const QString& retorno, const QString& texto);

// Journal flag: the page warns of a record found.
bool Tem_restricao(const QString& pagina);

}  // namespace consulta
