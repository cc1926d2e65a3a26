/*
 * Checks the failure sentence given for a return code and raw answer, and which codes count as
 * readable. Each Caso row runs as a test of its own through the single TEST_P body, so another
 * code is covered by adding a row.
 */
#include "consulta/resposta/MotivoFalha.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* retorno;
    const char* bruta;
    const char* motivo;
};

class MotivoFalha : public ::testing::TestWithParam<Caso> {};

TEST_P(MotivoFalha, CadaRetornoComSeuMotivo) {
    EXPECT_EQ(consulta::Motivo_falha(QString::fromUtf8(GetParam().retorno), QString::fromUtf8(GetParam().bruta)),
              QString::fromUtf8(GetParam().motivo));
}

// The raw answer matters as well as the code. The two 99 rows differ only there: one gives its own
// sentence, with the first letter lowered and the final dot gone, and the other, an HTML body,
// gives the general one.
INSTANTIATE_TEST_SUITE_P(
    Casos, MotivoFalha,
    ::testing::Values(
        Caso{"XX", "00<p>curta</p>",
             "a resposta do bureau chegou incompleta (a conexão caiu no meio); consulte o documento de novo"},
        Caso{"10", "10<html>operador não autorizado</html>",
             "o bureau não reconheceu o operador; confira o código do operador"},
        Caso{"11", "11<html>senha incorreta</html>", "o bureau recusou a senha do operador; confira a senha do operador"},
        Caso{"20", "20<html></html>", "o bureau não reconheceu o produto pedido"},
        Caso{"21", "21<html></html>", "nada a consultar: faltam o CPF/CNPJ, o telefone ou a placa que o produto pede"},
        // The link library's own sentence, as it wrote it.
        Caso{"99", "99Tempo esgotado esperando a resposta do bureau.", "tempo esgotado esperando a resposta do bureau"},
        Caso{"99", "99<html>mensagem fora do protocolo</html>",
             "o bureau não entendeu o pedido ou a ligação com ele falhou"},
        Caso{"", "", "o bureau não mandou resposta nenhuma; tente de novo"},
        Caso{"\xC3\xA7#", "\xC3\xA7#lixo sem status",
             "a resposta do bureau veio sem código de retorno (fora do protocolo); tente de novo"},
        Caso{"42", "42<html></html>", "o bureau respondeu com um código de retorno desconhecido"}));

TEST(RetornoLegivel, SoDoisDigitosOuXX) {
    EXPECT_TRUE(consulta::Retorno_legivel(QStringLiteral("XX")));
    EXPECT_TRUE(consulta::Retorno_legivel(QStringLiteral("99")));
    // The escaped bytes are two superscript twos in UTF-8: the right length and numeric in
    // meaning, yet not digits from 0 to 9.
    for (const char* outro : {"", "9", "9a", "\xC2\xB2\xC2\xB2", " 9", "XXX"})
        EXPECT_FALSE(consulta::Retorno_legivel(QString::fromUtf8(outro))) << outro;
}

}  // namespace
