// Cancellations: which local copies the look-ups find, the mark of a cancelled copy, and the
// texts of the two library calls.
#include "registro/ExclusaoRegistro.h"
#include "registro/InclusaoCheque.h"
#include "registro/InclusaoPefin.h"

#include "consulta/tests/apoio/BancoConsulta.h"

#include <gtest/gtest.h>

namespace {

using namespace registro;

// Serves as both inclusion and cancellation date, so the expected dates do not depend on the
// clock.
const QDate hoje(2027, 3, 15);
// Four different values, so that an argument out of place shows up in the comparisons of the call
// texts.
const AcessoBureau acesso{"bureau.exemplo", "443", "11001", "segredo"};
const QString CPF = "52998224725";
const QString CNPJ = "11444777000161";

// The helpers store rows through the inclusion's own functions instead of a hand-written INSERT,
// so the look-ups are tried on rows shaped as an inclusion leaves them. No form check runs here,
// which lets a record carry just the fields a test needs. Both return the COD_REGISTRO of the new
// row.
class ExclusaoTeste : public ::testing::Test {
protected:
    consulta::teste::BancoConsulta banco;

    int cheque(const QString& cic, const QString& cheque_numero) {
        InclusaoCheque r = Nova_inclusao_cheque(hoje);
        r.CIC = cic;
        r.NOME = "EMITENTE";
        r.CHEQUE = cheque_numero;
        r.VR_CHEQUE = db::Centavos{5000};
        return Grava_inclusao(banco.transacao(), Linha_inclusao_cheque(r, 1));
    }
    // Pass nullopt for a company, which has no birth date to give.
    int pefin(const QString& cic, const QString& nome, std::optional<QDate> nascimento) {
        InclusaoPefin r = Nova_inclusao_pefin(hoje);
        r.CIC = cic;
        r.NOME = nome;
        r.DT_NASCIMENTO = nascimento;
        r.CONTRATO = "C1";
        return Grava_inclusao(banco.transacao(), Linha_inclusao_pefin(r, 1));
    }
    // Keeps the order of the look-up, so comparing the codes checks the sequence as well as the
    // content.
    static std::vector<int> codigos(const std::vector<RegistroAtivo>& ativos) {
        std::vector<int> c;
        for (const auto& a : ativos) c.push_back(a.COD_REGISTRO);
        return c;
    }
};

// Of the five rows stored, only the first and third cheques may come back: the second is
// cancelled, one belongs to another document and one is a PEFIN debt.
TEST_F(ExclusaoTeste, ChequesAtivosSoDoDocumentoESoDeCheque) {
    const int a = cheque(CPF, "1");
    const int b = cheque(CPF, "2");
    const int c = cheque(CPF, "3");
    cheque(CNPJ, "9");                  // another drawer
    pefin(CPF, "EMITENTE", QDate(1980, 1, 1));   // a PEFIN of the same document
    Marca_excluido(banco.transacao(), b, hoje, 5);

    const auto ativos = Cheques_ativos(banco.transacao(), CPF);
    EXPECT_EQ(codigos(ativos), (std::vector<int>{a, c}));
    // The selection depends on the count alone: no row gives nenhum, one gives um, and two or
    // more, as here, give lista.
    EXPECT_EQ(Selecao_de(ativos), Selecao::lista);
    EXPECT_EQ(ativos.front().CHEQUE, "1");
    EXPECT_EQ(ativos.front().VR_CHEQUE, db::Centavos{5000});
    EXPECT_EQ(ativos.front().DT_DENUNCIA, hoje);

    // Read straight from the table because the look-up no longer returns a cancelled copy. The row
    // is marked, not deleted. "C" in STATUS means cancelled and is unrelated to the "C" of
    // TIPO_REGISTRO, which means cheque.
    db::Comando marcado(banco.transacao(),
                        "SELECT STATUS, DT_EXCLUSAO, COD_USUARIO_EXCLUSAO FROM REGISTRO WHERE COD_REGISTRO = :C");
    marcado.define("C", int32_t{b});
    marcado.executa();
    EXPECT_EQ(marcado.texto("STATUS"), "C");
    EXPECT_EQ(marcado.data("DT_EXCLUSAO"), (db::Data{2027, 3, 15}));
    EXPECT_EQ(marcado.inteiro("COD_USUARIO_EXCLUSAO"), 5);

    EXPECT_EQ(Selecao_de(Cheques_ativos(banco.transacao(), "00000000000")), Selecao::nenhum);
    // The other drawer's single cheque, which the search by CPF left out.
    EXPECT_EQ(Selecao_de(Cheques_ativos(banco.transacao(), CNPJ)), Selecao::um);
}

TEST_F(ExclusaoTeste, PefinAtivosPorDocumentoNascimentoENomeExatos) {
    const int pessoa = pefin(CPF, QStringLiteral("JOSÉ SOUZA"), QDate(1980, 7, 1));
    // Two debts alike in document, name and date: the look-up must return both, as only
    // COD_REGISTRO tells them apart.
    const int empresa1 = pefin(CNPJ, "COMERCIO XYZ", std::nullopt);
    const int empresa2 = pefin(CNPJ, "COMERCIO XYZ", std::nullopt);
    cheque(CNPJ, "1");

    EXPECT_EQ(codigos(Pefin_ativos(banco.transacao(), CPF, QDate(1980, 7, 1), QStringLiteral("JOSÉ SOUZA"))),
              std::vector<int>{pessoa});
    // A name or a date that differs finds nothing.
    EXPECT_TRUE(Pefin_ativos(banco.transacao(), CPF, QDate(1980, 7, 1), QStringLiteral("JOSE SOUZA")).empty());
    // One day off is enough to miss, just as the missing accent is above.
    EXPECT_TRUE(Pefin_ativos(banco.transacao(), CPF, QDate(1980, 7, 2), QStringLiteral("JOSÉ SOUZA")).empty());
    // Companies stored without a birth date are found with the date left empty.
    EXPECT_EQ(codigos(Pefin_ativos(banco.transacao(), CNPJ, std::nullopt, "COMERCIO XYZ")),
              (std::vector<int>{empresa1, empresa2}));
    // The mark goes by code, so cancelling one of the twins leaves the other active.
    Marca_excluido(banco.transacao(), empresa1, hoje, 2);
    EXPECT_EQ(codigos(Pefin_ativos(banco.transacao(), CNPJ, std::nullopt, "COMERCIO XYZ")),
              std::vector<int>{empresa2});
}

TEST(ExclusaoRegistro, TextosDosCancelamentosEChecagens) {
    // Server and port come first and the credentials last, with the document between them; the two
    // empty texts hold their positions and must stay.
    EXPECT_EQ(Argumentos_CancelamentoCheque(CPF, acesso),
              (std::vector<std::string>{"bureau.exemplo", "443", "52998224725", "", "", "11001", "segredo"}));
    // A missing birth date is sent as the zero date, not as an empty text. Position 4 is that
    // date, which the next check reads alone.
    EXPECT_EQ(Argumentos_CancelamentoSPC(CNPJ, "COMERCIO XYZ", std::nullopt, acesso),
              (std::vector<std::string>{"bureau.exemplo", "443", "11444777000161", "COMERCIO XYZ", "30/12/1899",
                                        "11001", "segredo"}));
    EXPECT_EQ(Argumentos_CancelamentoSPC(CPF, "A", QDate(1980, 7, 1), acesso)[4], "01/07/1980");

    EXPECT_EQ(Valida_exclusao_cheque(""),
              (RecusaRegistro{CampoRegistro::CIC, QStringLiteral("Informe o CPF/CNPJ do emitente.")}));
    EXPECT_EQ(Valida_exclusao_cheque(CPF), std::nullopt);
    // Date and name are both missing, and the date is reported: it is checked before the name.
    EXPECT_EQ(Valida_exclusao_pefin(CPF, std::nullopt, ""),
              (RecusaRegistro{CampoRegistro::DT_NASCIMENTO, QStringLiteral("Informe a data do nascimento do devedor.")}));
    // A company needs no birth date, so the check moves on to the name, where a lone space counts
    // as blank.
    EXPECT_EQ(Valida_exclusao_pefin(CNPJ, std::nullopt, " "),
              (RecusaRegistro{CampoRegistro::NOME, QStringLiteral("Informe o nome do devedor.")}));
    EXPECT_EQ(Valida_exclusao_pefin(CNPJ, std::nullopt, "COMERCIO XYZ"), std::nullopt);
    // Thirteen digits, one short of a CNPJ: the document is refused first, although the birth date
    // is missing too.
    EXPECT_EQ(Valida_exclusao_pefin("1144477700016", std::nullopt, "X")->mensagem,
              QStringLiteral("Dígito verificador não confere."));
}

}  // namespace
