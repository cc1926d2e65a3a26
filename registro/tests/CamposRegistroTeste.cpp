// The rules every registration form shares: the bureau's answer, the due-date window, the
// value in centavos, the masked CEP and telephone, the document check.
#include "registro/CamposRegistro.h"
#include "registro/RespostaRegistro.h"

#include <gtest/gtest.h>

namespace {

using namespace registro;

TEST(RespostaRegistro, StatusEMotivoDosCaracteres4A48) {
    // Status "201", two blanks, the 29-character reason, then padding: "DETALHE" starts at
    // character 55, outside the 4 to 48 window. The blanks kept on both sides of the reason must
    // be trimmed.
    const QString longo = QStringLiteral("201  CPF/CNPJ do emitente inválido") + QString(20, ' ') + "DETALHE";
    // Only the full three characters "000" mean accepted, and then the text after them is dropped.
    // "00P" is a refusal whose reason still starts at the fourth character, hence "ágina". An
    // empty answer is a refusal without a reason.
    const struct { QString resposta; RespostaRegistro esperada; } casos[] = {
        {"000Registro de cheque incluído Protocolo 7", {true, {}}},
        {"000", {true, {}}},
        {longo, {false, QStringLiteral("CPF/CNPJ do emitente inválido")}},   // the detail past 48 is left out
        {"301Documento sem registro de cheque ativo", {false, "Documento sem registro de cheque ativo"}},
        {"00Página de consulta", {false, QStringLiteral("ágina de consulta")}},
        {"", {false, {}}},
    };
    for (const auto& c : casos) EXPECT_EQ(Le_resposta_registro(c.resposta), c.esperada) << c.resposta.toStdString();
    // Takes the bureau's raw answer, status included, and cuts the reason out itself. With no
    // reason the "\r" still ends the text.
    EXPECT_EQ(Mensagem_recusa("Não foi possível.", "102Senha do operador incorreta   "),
              QStringLiteral("Não foi possível.\rSenha do operador incorreta"));
    EXPECT_EQ(Mensagem_recusa("Não foi possível.", ""), QStringLiteral("Não foi possível.\r"));
}

// Both limits are inclusive and counted in days, not months or years: for 15/03/2027 the accepted
// dates run from 10/04/2022 (1800 days back) to 13/02/2027 (30 days back).
TEST(CamposRegistro, VencimentoEntre1800E30DiasAtras) {
    const QDate hoje(2027, 3, 15);
    EXPECT_EQ(Verifica_vencimento(hoje.addDays(-30), hoje), std::nullopt);
    EXPECT_EQ(Verifica_vencimento(hoje.addDays(-1800), hoje), std::nullopt);
    EXPECT_EQ(Verifica_vencimento(hoje.addDays(-29), hoje),
              QStringLiteral("O vencimento do cheque não pode ser inferior a 30 dias."));
    EXPECT_EQ(Verifica_vencimento(hoje, hoje), QStringLiteral("O vencimento do cheque não pode ser inferior a 30 dias."));
    EXPECT_EQ(Verifica_vencimento(hoje.addDays(-1801), hoje),
              QStringLiteral("O vencimento do cheque não pode ser superior a 5 anos."));
}

// The value goes out as a bare count of centavos, without separator or left padding: 1.234,56 is
// "123456" and one centavo is "1".
TEST(CamposRegistro, ValorEmCentavosDatasEZero) {
    EXPECT_EQ(Centavos_texto({123456}), "123456");
    EXPECT_EQ(Centavos_texto({1000}), "1000");
    EXPECT_EQ(Centavos_texto({1}), "1");
    // The zero date is what the bureau calls carry when there is no birth date.
    EXPECT_EQ(Data_bureau(Data_zero()), "30/12/1899");
    EXPECT_EQ(Data_bureau(QDate(2027, 1, 5)), "05/01/2027");
}

TEST(CamposRegistro, CepETelefoneComSeusLiterais) {
    // An empty QString means a valid blank field, even when only the mask's literals are left;
    // nullopt means the text is refused. The digits alone decide: eight make a CEP, ten or eleven
    // a telephone, so seven or twelve fit neither.
    const struct { QString digitado; std::optional<QString> cep, telefone; } casos[] = {
        {"", QString(), QString()},
        {"     -   ", QString(), QString()},
        {"01310-100", QStringLiteral("01310-100"), std::nullopt},
        {"01310100", QStringLiteral("01310-100"), std::nullopt},
        {"1133334444", std::nullopt, QStringLiteral("(11)3333-4444")},
        {"(11)3333-4444", std::nullopt, QStringLiteral("(11)3333-4444")},
        {"11987654321", std::nullopt, QStringLiteral("(11)98765-4321")},
        {"0131010", std::nullopt, std::nullopt},
        {"119876543210", std::nullopt, std::nullopt},
    };
    for (const auto& c : casos) {
        // Each text goes through both formatters, so a valid CEP must also be refused as a
        // telephone and the reverse.
        EXPECT_EQ(Formata_cep(c.digitado), c.cep) << c.digitado.toStdString();
        EXPECT_EQ(Formata_telefone(c.digitado), c.telefone) << c.digitado.toStdString();
    }
    // Both telephone forms fit the 15-character column.
    EXPECT_LE(Formata_telefone("11987654321")->size(), 15);
}

// The caller supplies the text for a blank document, as each form names its own party; any other
// failure, a wrong length included, gives the check-digit text. Punctuation is refused even around
// a valid number.
TEST(CamposRegistro, DocumentoEmBrancoOuComDigitoErrado) {
    const QString branco = QStringLiteral("Informe o CPF/CNPJ do emitente.");
    const QString digito = QStringLiteral("Dígito verificador não confere.");
    const struct { QString cic; std::optional<QString> mensagem; } casos[] = {
        {"", branco}, {"   ", branco},
        {"529982247250", digito}, {"5299822472500", digito},   // 12 and 13 digits
        {"52998224726", digito},                               // wrong check digits
        {"529.982.247-25", digito},                            // the form keeps digits only
        {"52998224725", std::nullopt}, {"11444777000161", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto r = Verifica_cic(c.cic, branco);
        // Reduces the refusal to its message so that accepted and refused documents compare alike;
        // the field is checked apart, as it exists only in a refusal.
        EXPECT_EQ(r ? std::optional(r->mensagem) : std::nullopt, c.mensagem) << c.cic.toStdString();
        if (r) {
            EXPECT_EQ(r->campo, CampoRegistro::CIC);
        }
    }
}

}  // namespace
