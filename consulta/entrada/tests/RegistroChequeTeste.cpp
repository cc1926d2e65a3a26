/*
 * Exercises the cheque record from the single edit to the final check. define reads one text and
 * either stores it or returns a Recusa, and Verifica_campos then judges the whole record against a
 * given date. A CMC-7 line is the exception to one text for one field: it fills six cheque fields
 * and sends the focus to the amount. The date passed in is the constant HOJE, so results do not
 * depend on the day the tests run.
 */
#include "consulta/entrada/RegistroCheque.h"

#include <gtest/gtest.h>

using namespace consulta;
using C = CampoEntrada;

namespace {

// Both constants carry the same three groups of digits. Bank 341 and branch 0001 come from the
// first, compensation 018 and number 000123 from the second, and account 12345678 from the third,
// without the zeros before it.
const QString LEITORA = "<34100011<0180001235>600123456782:";
const QString DIGITADA = "34100011.0180001235.600123456782";
const QDate HOJE(2024, 3, 15);

void espera_dados_do_cheque(const RegistroCheque& tb) {
    EXPECT_EQ(tb.COMP, "018");
    EXPECT_EQ(tb.BANCO, "341");
    EXPECT_EQ(tb.AGENCIA, "0001");
    EXPECT_EQ(tb.NUMERO, "000123");
    EXPECT_EQ(tb.DIGITO, "6");
    EXPECT_EQ(tb.CONTA_CORRENTE, "12345678");
    EXPECT_EQ(tb.UTILIZA_CMC7, "S");
}

// A record that passes every check.
RegistroCheque completo() {
    RegistroCheque tb;
    // The typed line supplies the six cheque fields and the next call the amount. Document,
    // telephone and due date stay empty, which the check accepts.
    tb.define(C::CMC7_DIGITADO, DIGITADA, "2");
    tb.define(C::VALOR, "10,00", "2");
    return tb;
}

}  // namespace

TEST(RegistroCheque, LinhaDaLeitoraPreencheOChequeEVaiParaOValor) {
    RegistroCheque tb;
    // Starting from "N" shows that the "S" expected further down comes from the line.
    EXPECT_EQ(tb.UTILIZA_CMC7, "N");
    const auto d = tb.define(C::CMC7, LEITORA, "2");
    EXPECT_FALSE(d.recusa);
    EXPECT_EQ(d.proximo_foco, C::VALOR);
    EXPECT_EQ(tb.CMC7, LEITORA);
    espera_dados_do_cheque(tb);
}

TEST(RegistroCheque, LinhaDaLeitoraInvalidaVaiParaCaixaEEsvazia) {
    RegistroCheque tb;
    // A good line goes in first, so that the refusal has something to leave untouched.
    tb.define(C::CMC7, LEITORA, "2");
    // Only the last digit differs from LEITORA, 3 for 2, and that breaks the third group.
    const auto d = tb.define(C::CMC7, "<34100011<0180001235>600123456783:", "2");
    ASSERT_TRUE(d.recusa);
    // The last member is true for a refused reader line and false for a refused typed one, as
    // LinhaDigitada shows.
    EXPECT_EQ(*d.recusa, (Recusa{C::CMC7, "Código CMC7 inválido. Erro no grupo 3", true}));
    // The flag falls back to "N" although the cheque fields of the earlier line remain, so "N"
    // does not mean that they are empty.
    EXPECT_EQ(tb.UTILIZA_CMC7, "N");
    EXPECT_EQ(tb.CMC7, LEITORA);   // the field keeps what it held
    EXPECT_EQ(tb.NUMERO, "000123");
}

TEST(RegistroCheque, LinhaDigitada) {
    RegistroCheque tb;
    const auto ok = tb.define(C::CMC7_DIGITADO, DIGITADA, "2");
    EXPECT_EQ(ok.proximo_foco, C::VALOR);
    espera_dados_do_cheque(tb);

    // The first group ends in 2 instead of 1. That digit belongs to the check of the second group,
    // which is why the message names both places.
    const auto erro = tb.define(C::CMC7_DIGITADO, "34100012.0180001235.600123456782", "2");
    ASSERT_TRUE(erro.recusa);
    EXPECT_EQ(*erro.recusa, (Recusa{C::CMC7_DIGITADO,
                                    "Código CMC7 inválido. Erro no grupo 2 ou no último dígito do grupo 1.", false}));
    EXPECT_EQ(tb.CMC7_DIGITADO, DIGITADA);

    // Emptying the line (the mask leaves its dots) clears the six cheque fields.
    EXPECT_FALSE(tb.define(C::CMC7_DIGITADO, "..", "2").recusa);
    // The dots of the mask are not stored: the field ends up empty.
    EXPECT_EQ(tb.CMC7_DIGITADO, "");
    for (auto campo : {C::COMP, C::BANCO, C::AGENCIA, C::NUMERO, C::DIGITO, C::CONTA_CORRENTE})
        EXPECT_EQ(tb.texto(campo), "");
    EXPECT_EQ(tb.UTILIZA_CMC7, "N");
}

TEST(RegistroCheque, DigitoC3ConfereComONumero) {
    RegistroCheque tb;
    // The digit typed first is checked when the number comes; the number's edit gets the focus.
    EXPECT_FALSE(tb.define(C::DIGITO, "5", "2").recusa);
    // The C3 of 000123 is 6, so the stored "5" does not match. The refusal names the field being
    // defined, not the one typed earlier.
    const auto d = tb.define(C::NUMERO, "000123", "2");
    ASSERT_TRUE(d.recusa);
    EXPECT_EQ(d.recusa->campo, C::NUMERO);
    EXPECT_EQ(d.recusa->mensagem, "Digito C3 não confere.");
    EXPECT_EQ(tb.NUMERO, "");
    // The number was refused and is still empty, so there is nothing to compare with and the digit
    // can be corrected.
    EXPECT_FALSE(tb.define(C::DIGITO, "6", "2").recusa);
    EXPECT_FALSE(tb.define(C::NUMERO, "000123", "2").recusa);
    // Now that both are present, the digit is the one refused, and "6" stays.
    const auto digito = tb.define(C::DIGITO, "4", "2");
    ASSERT_TRUE(digito.recusa);
    EXPECT_EQ(digito.recusa->campo, C::DIGITO);
    EXPECT_EQ(tb.DIGITO, "6");
}

TEST(RegistroCheque, ValorEmCentavosExatos) {
    struct Caso { const char* texto; int64_t centavos; const char* mostrado; };
    // A comma marks the centavos, and dots before it separate thousands. Without a comma, a dot
    // followed by one or two digits marks the centavos: "1.5" is 150. A single decimal counts as
    // tens of centavos, so "1.234,5" is 123450.
    for (const Caso& c : {Caso{"0,29", 29, "0,29"}, Caso{"1234,57", 123457, "1.234,57"},
                          Caso{"1.234,5", 123450, "1.234,50"}, Caso{"100", 10000, "100,00"},
                          Caso{"500,01", 50001, "500,01"}, Caso{"9999999999999,99", 999999999999999, "9.999.999.999.999,99"},
                          Caso{"1234.56", 123456, "1.234,56"}, Caso{"1.5", 150, "1,50"},
                          Caso{"R$ 1.234,56", 123456, "1.234,56"}}) {
        RegistroCheque tb;
        EXPECT_FALSE(tb.define(C::VALOR, c.texto, "2").recusa) << c.texto;
        // Compared as whole centavos. 0,29 is a telling case: multiplied by 100 in binary floating
        // point and truncated, it would give 28.
        EXPECT_EQ(tb.VR_INTEIRO(), c.centavos) << c.texto;
        EXPECT_EQ(tb.texto(C::VALOR), c.mostrado) << c.texto;
    }
}

TEST(RegistroCheque, ValorRecusado) {
    struct Caso { const char* texto; const char* mensagem; };
    // An empty text gets the same refusal as zero. "10000000000000" is just one centavo above the
    // largest accepted amount.
    for (const Caso& c : {Caso{"", "O valor do cheque não pode ser zero."},
                          Caso{"0,00", "O valor do cheque não pode ser zero."},
                          Caso{"-1,00", "O valor do cheque não pode ser negativo."},
                          Caso{"1,234", "'1,234' tem mais de duas casas decimais."},
                          Caso{"1.234", "'1.234' é ambíguo: o ponto pode separar os milhares ou os centavos. "
                                        "Escreva 1.234,00 ou use a vírgula para os centavos."},
                          Caso{".5", "'.5' não é um valor válido."},
                          Caso{"1..5", "'1..5' não é um valor válido."},
                          Caso{"1.2.3.4", "'1.2.3.4' não é um valor válido."},
                          Caso{"10000000000000", "'10000000000000' passa do maior valor aceito (9.999.999.999.999,99)."},
                          Caso{"abc", "'abc' não é um valor válido."}}) {
        RegistroCheque tb;
        // Stores 700 centavos first, so that the last expectation proves a refusal leaves the
        // amount alone.
        tb.define(C::VALOR, "7,00", "2");
        const auto d = tb.define(C::VALOR, c.texto, "2");
        ASSERT_TRUE(d.recusa) << c.texto;
        EXPECT_EQ(d.recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(d.recusa->campo, C::VALOR);
        EXPECT_EQ(tb.VR_INTEIRO(), 700);
    }
}

TEST(RegistroCheque, VencimentoVazioViraHojeEPassado) {
    RegistroCheque tb = completo();
    // What an empty date mask leaves behind counts as no date and is not refused.
    EXPECT_FALSE(tb.define(C::DT_VENCIMENTO, "  /  /    ", "2").recusa);
    EXPECT_FALSE(tb.DT_VENCIMENTO);
    // The check also writes: it puts the given day into an empty due date, as the next line shows.
    // Code that reads the date after the check finds it filled.
    EXPECT_FALSE(Verifica_campos(tb, HOJE));
    EXPECT_EQ(tb.DT_VENCIMENTO, HOJE);

    EXPECT_FALSE(tb.define(C::DT_VENCIMENTO, "14/03/2024", "2").recusa);
    const auto ontem = Verifica_campos(tb, HOJE);
    ASSERT_TRUE(ontem);
    EXPECT_EQ(*ontem, (Recusa{C::DT_VENCIMENTO, "O vencimento do cheque não pode ser inferior a data corrente."}));

    // The refusal keeps 14/03/2024, so the default that follows finds a date and leaves it.
    EXPECT_TRUE(tb.define(C::DT_VENCIMENTO, "31/02/2024", "2").recusa);
    tb.vencimento_padrao(HOJE);
    EXPECT_EQ(tb.DT_VENCIMENTO, QDate(2024, 3, 14));   // only an empty date is defaulted
}

// The due date is read by the one date reading (impossible days and short years refused) and
// runs from today to five years ahead: 31/12/9999 is a slip, not a post-dated cheque.
TEST(RegistroCheque, VencimentoDigitadoEntreHojeECincoAnos) {
    // The limit is inclusive: from 15/03/2024, the day 15/03/2029 passes and 16/03/2029 does not.
    const QString distante = QStringLiteral("O vencimento do cheque não pode ser superior a 5 anos da data corrente.");
    // The two optional texts tell which step refuses: define for a text that is no date,
    // Verifica_campos for a real date out of range.
    const struct {
        const char* texto;
        std::optional<QString> recusa_do_campo;
        std::optional<QString> recusa_da_verificacao;
    } casos[] = {
        {"15/03/2024", {}, {}},
        {"15/03/2029", {}, {}},
        {"16/03/2029", {}, distante},
        {"31/12/9999", {}, distante},
        {"29/02/2028", {}, {}},
        {"31/02/2026", QStringLiteral("'31/02/2026' não é uma data válida."), {}},
        {"29/02/2027", QStringLiteral("'29/02/2027' não é uma data válida."), {}},
        {"15/03/25", QStringLiteral("'15/03/25' não é uma data válida."), {}},
        {"15/03/0025", QStringLiteral("'15/03/0025' não é uma data válida."), {}},
    };
    for (const auto& c : casos) {
        RegistroCheque tb = completo();
        const auto definicao = tb.define(C::DT_VENCIMENTO, QString::fromUtf8(c.texto), "2");
        EXPECT_EQ(definicao.recusa ? std::optional(definicao.recusa->mensagem) : std::nullopt, c.recusa_do_campo) << c.texto;
        // A refused text leaves the date of this new record empty, and the check would turn that
        // into today, so there is nothing more to compare.
        if (definicao.recusa) continue;
        const auto verificacao = Verifica_campos(tb, HOJE);
        EXPECT_EQ(verificacao ? std::optional(verificacao->mensagem) : std::nullopt, c.recusa_da_verificacao) << c.texto;
        if (verificacao) {
            EXPECT_EQ(verificacao->campo, C::DT_VENCIMENTO) << c.texto;
        }
    }
}

TEST(RegistroCheque, VerificaCamposNaOrdem) {
    struct Caso { C campo; const char* apaga; const char* mensagem; };
    // The account is set to a blank instead of an empty text, to show that blanks count as
    // missing.
    const Caso casos[] = {
        {C::COMP, "", "Informe o código da compensação."},
        {C::BANCO, "", "Informe o número do banco."},
        {C::AGENCIA, "", "Informe o número da agência."},
        {C::CONTA_CORRENTE, " ", "Informe o número da conta-corrente."},
        {C::NUMERO, "", "Informe o número do cheque."},
        {C::DIGITO, "", "Informe o C3 do cheque."},
    };
    for (const auto& c : casos) {
        RegistroCheque tb = completo();
        tb.BANCO = c.campo == C::BANCO ? "" : tb.BANCO;
        tb.define(c.campo, c.apaga, "2");
        tb.VALOR.reset();   // a later failure must not be the one reported
        const auto r = Verifica_campos(tb, HOJE);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, (Recusa{c.campo, QString::fromUtf8(c.mensagem)}));
    }
    RegistroCheque sem_valor = completo();
    // Reset directly, because define refuses an empty amount and would keep the old one.
    sem_valor.VALOR.reset();
    EXPECT_EQ(*Verifica_campos(sem_valor, HOJE), (Recusa{C::VALOR, "Informe o valor do cheque."}));

    // Half a telephone is refused on the half that is missing: first the number without DDD, then
    // the DDD without number.
    RegistroCheque telefone = completo();
    telefone.TELEFONE = "55551234";
    EXPECT_EQ(*Verifica_campos(telefone, HOJE), (Recusa{C::DDD, "Informe o DDD do telefone."}));
    telefone.TELEFONE = "";
    telefone.DDD = "11";
    EXPECT_EQ(*Verifica_campos(telefone, HOJE), (Recusa{C::TELEFONE, "Informe o número do telefone."}));
}

TEST(RegistroCheque, DocumentoSegueOProduto) {
    RegistroCheque tb;
    EXPECT_FALSE(tb.define(C::CIC, "52998224725", "2").recusa);
    // Only the last digit changes, which breaks the document's check digits; the earlier value
    // must survive.
    const auto r = tb.define(C::CIC, "52998224726", "2");
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(*r.recusa, (Recusa{C::CIC, "Documento inválido."}));
    EXPECT_EQ(tb.CIC, "52998224725");
}
