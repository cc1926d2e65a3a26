/*
 * Exercises the rules that run on one form field at a time: document, CMC-7 line, C3 digit and
 * cheque value. A rule answers with no refusal, or with a Recusa that pairs the field with the
 * exact text for the operator, so a change of wording breaks these tests. The CMC-7 rule returns
 * more: a situation, the cheque data, the number of the failed check and whether the field is to
 * be emptied.
 */
#include "consulta/validacao/Mensagens.h"
#include "consulta/validacao/RegrasCampo.h"

#include <gtest/gtest.h>

#include <string>

using namespace validacao;
using Situacao = ResultadoRegraCmc7::Situacao;

namespace {

const std::string LEITORA = "<34100011<0180001235>600123456782:";
const std::string DIGITADA = "34100011.0180001235.600123456782";

TEST(RegraCic, BrancoPassaSemConferir) {
    // A blank document is accepted under any product code tried here, even 6, because the check is
    // skipped.
    EXPECT_EQ(Regra_cic("", "1"), std::nullopt);
    EXPECT_EQ(Regra_cic("   ", "6"), std::nullopt);
    EXPECT_EQ(Regra_cic("52998224725", "1"), std::nullopt);
    const Recusa recusa{Campo::CIC, "Documento inválido."};
    EXPECT_EQ(Regra_cic("52998224726", "1"), recusa);
    // Blanks are ignored only when there is nothing else: beside digits they count as characters
    // and the document is refused.
    EXPECT_EQ(Regra_cic(" 52998224725", "1"), recusa);
    EXPECT_EQ(Regra_cic("529.982.247-25", "1"), recusa);
    EXPECT_EQ(Regra_cic("52998224725", "6"), recusa);
}

TEST(RegraCmc7, LinhaEmBrancoLimpaOsCampos) {
    // Blank wins over layout: 34 spaces have the length of a reader line, yet they give Vazia with
    // default data and no refusal, not a failed check.
    for (const auto layout : {LayoutCmc7::Leitora, LayoutCmc7::Digitado})
        for (const std::string& linha : {std::string(), std::string("  "), std::string(34, ' ')}) {
            const auto r = Regra_cmc7(linha, layout);
            EXPECT_EQ(r.situacao, Situacao::Vazia);
            EXPECT_EQ(r.dados, DadosCheque{});
            EXPECT_EQ(r.utiliza_cmc7(), "N");
            EXPECT_EQ(r.recusa, std::nullopt);
        }
}

TEST(RegraCmc7, LinhaValidaPreencheOCheque) {
    const std::pair<std::string, LayoutCmc7> casos[] = {{LEITORA, LayoutCmc7::Leitora},
                                                        {DIGITADA, LayoutCmc7::Digitado}};
    for (const auto& [linha, layout] : casos) {
        const auto r = Regra_cmc7(linha, layout);
        EXPECT_EQ(r.situacao, Situacao::Valida);
        EXPECT_EQ(r.utiliza_cmc7(), "S");
        EXPECT_EQ(r.dados, (DadosCheque{"018", "341", "0001", "000123", "6", "12345678"}));
        EXPECT_EQ(r.recusa, std::nullopt);
    }
}

TEST(RegraCmc7, MensagensPorVerificacaoELayout) {
    // One row holds the same wrong code in both layouts, so the failed check must agree while the
    // field, and for group 3 the final full stop of the message, differ.
    struct Caso {
        std::string leitora, digitada;
        int verificacao;
        std::string msg_leitora, msg_digitada;
    };
    const Caso casos[] = {
        {"<34100011<0180001235>700123456782:", "34100011.0180001235.700123456782", 1,
         "Código CMC7 inválido. Erro no grupo 1 ou no 1o. dígito do grupo 3.",
         "Código CMC7 inválido. Erro no grupo 1 ou no 1o. dígito do grupo 3."},
        {"<34100012<0180001235>600123456782:", "34100012.0180001235.600123456782", 2,
         "Código CMC7 inválido. Erro no grupo 2 ou no último dígito do grupo 1.",
         "Código CMC7 inválido. Erro no grupo 2 ou no último dígito do grupo 1."},
        {"<34100011<0180001235>600123456783:", "34100011.0180001235.600123456783", 3,
         "Código CMC7 inválido. Erro no grupo 3", "Código CMC7 inválido. Erro no grupo 3."},
    };
    for (const auto& c : casos) {
        const auto leitora = Regra_cmc7(c.leitora, LayoutCmc7::Leitora);
        EXPECT_EQ(leitora.situacao, Situacao::Invalida);
        EXPECT_EQ(leitora.verificacao_falha, c.verificacao);
        EXPECT_EQ(leitora.recusa, (Recusa{Campo::CMC7, c.msg_leitora}));
        // A refused reader line asks for its field to be emptied; a refused typed line stays, so
        // the operator can correct it.
        EXPECT_TRUE(leitora.esvazia_campo);
        EXPECT_EQ(leitora.utiliza_cmc7(), "N");

        const auto digitada = Regra_cmc7(c.digitada, LayoutCmc7::Digitado);
        EXPECT_EQ(digitada.verificacao_falha, c.verificacao);
        EXPECT_EQ(digitada.recusa, (Recusa{Campo::CMC7_DIGITADO, c.msg_digitada}));
        EXPECT_FALSE(digitada.esvazia_campo);
        EXPECT_EQ(digitada.utiliza_cmc7(), "N");
    }
}

TEST(RegraCmc7, ByteSoltoAposUmDigitoNaoOEsconde) {
    // The stray byte is a character of its own: the digit before it still counts as a digit,
    // and one inside a group is not a digit.
    EXPECT_EQ(Regra_cmc7(DIGITADA + "\xA0", LayoutCmc7::Digitado).situacao, Situacao::Valida);
    // Here the stray byte takes the place of group 3's last digit. Checks 1 and 2 still pass,
    // since group 3's first digit is intact, and check 3 fails.
    EXPECT_EQ(Regra_cmc7("34100011.0180001235.60012345678\xA0", LayoutCmc7::Digitado).verificacao_falha, 3);
}

// Only "3410" reaches group 1 and the other groups are empty, so the first check already fails.
TEST(RegraCmc7, LinhaCurtaFalhaSemLerForaDela) {
    const auto r = Regra_cmc7("<3410", LayoutCmc7::Leitora);
    EXPECT_EQ(r.situacao, Situacao::Invalida);
    EXPECT_EQ(r.verificacao_falha, 1);
}

// The comparison waits until both number and digit are filled in, since either may be typed first.
// The field passed in does not affect the outcome; it only tells which one the refusal names.
TEST(RegraDigitoC3, ConfereNumeroEDigito) {
    EXPECT_EQ(Regra_digito_c3("000123", "6", Campo::NUMERO), std::nullopt);
    EXPECT_EQ(Regra_digito_c3("", "5", Campo::DIGITO), std::nullopt);     // digit typed first
    EXPECT_EQ(Regra_digito_c3("000123", " ", Campo::NUMERO), std::nullopt);
    EXPECT_EQ(Regra_digito_c3("000123", "5", Campo::NUMERO),
              (Recusa{Campo::NUMERO, "Digito C3 não confere."}));
    EXPECT_EQ(Regra_digito_c3("000123", "5", Campo::DIGITO),
              (Recusa{Campo::DIGITO, "Digito C3 não confere."}));
    // A number with a letter has no C3 digit, so even "0" does not match it.
    EXPECT_EQ(Regra_digito_c3("12a456", "0", Campo::NUMERO),
              (Recusa{Campo::NUMERO, "Digito C3 não confere."}));
}

TEST(RegraValor, NegativoEZeroSaoRecusados) {
    // A missing value gets the same message as zero.
    EXPECT_EQ(Regra_valor(std::nullopt), (Recusa{Campo::VALOR, "O valor do cheque não pode ser zero."}));
    EXPECT_EQ(Regra_valor(db::Centavos{0}), (Recusa{Campo::VALOR, "O valor do cheque não pode ser zero."}));
    // One centavo below zero already gets the message for negatives, not the one for zero.
    EXPECT_EQ(Regra_valor(db::Centavos{-1}), (Recusa{Campo::VALOR, "O valor do cheque não pode ser negativo."}));
    EXPECT_EQ(Regra_valor(db::Centavos{1}), std::nullopt);
    EXPECT_EQ(Regra_valor(db::Centavos{123457}), std::nullopt);
}

}  // namespace
