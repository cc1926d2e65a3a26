/*
 * Checks the journal of consultations against a test database: Grava_consulta should leave one row
 * in CONSULTA and one page under the working folder's Consulta directory, tied together by the
 * code it returns. The tests write through the fixture's transaction and read the row back by that
 * code through the same transaction. The failure cases break either the page write or the insert,
 * then check what is left of both.
 */
#include "consulta/resposta/GravaConsulta.h"
#include "consulta/resposta/PaginaResposta.h"

#include "consulta/tests/apoio/BancoConsulta.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/Relogio.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include <filesystem>

using namespace consulta;
using quiral::TipoCaixa;

namespace {

const QString pagina_com_restricao = QStringLiteral("<p>ATENÇÃO !!! consta registro</p>");

class GravaConsultaTeste : public ::testing::Test {
protected:
    teste::BancoConsulta banco;
    // No box is expected: the journal reports its failure to the screen, which shows it.
    quiral::RoteiroInstalado roteiro;
    // A fixed clock, so that DATA and HORA can be compared with exact values.
    quiral::RelogioFixo relogio{QDateTime(QDate(2027, 2, 3), QTime(14, 5, 9))};

    // User 1 and login 1234, with product 5 unless a test asks for another; the product comes back
    // as TIPO_CONSULTA.
    ContextoJornal contexto(const std::string& produto = "5") {
        return {banco.dir_trabalho(), produto, 1, "1234"};
    }

    // The single row of CONSULTA, open on its first row.
    std::unique_ptr<db::Comando> linha(int codigo) {
        auto qr = std::make_unique<db::Comando>(banco.transacao(),
                                                "SELECT * FROM CONSULTA WHERE COD_CONSULTA = :C");
        qr->define("C", int32_t(codigo));
        qr->abre();
        // A missing row is recorded as a failure without stopping the test, so the command is
        // returned either way.
        EXPECT_TRUE(qr->proximo());
        return qr;
    }

};


}  // namespace

TEST_F(GravaConsultaTeste, LinhaDaConsultaUnicaComSuaPagina) {
    // The document goes in with a blank on each side and is expected back trimmed.
    const int codigo = Grava_consulta(banco.transacao(), contexto("8"),
                                      JornalDocumento{" 11144477735 ", "11", "55551234", "ABC1234", "SP"},
                                      pagina_com_restricao, relogio);
    // The folder is joined without a separator, so dir_trabalho() has to end in a slash.
    const std::string caminho = banco.dir_trabalho() + "Consulta/nc_" + std::to_string(codigo) + ".htm";
    auto qr = linha(codigo);
    EXPECT_EQ(qr->data("DATA"), (db::Data{2027, 2, 3}));
    EXPECT_EQ(qr->hora("HORA"), (db::Hora{14, 5, 9, 0}));
    EXPECT_TRUE(qr->hora("HORA").has_value());
    EXPECT_EQ(qr->texto("DOCUMENTO"), "11144477735");
    EXPECT_EQ(qr->texto("DDD"), "11");
    EXPECT_EQ(qr->texto("TELEFONE"), "55551234");
    EXPECT_EQ(qr->texto("PLACA"), "ABC1234");
    EXPECT_EQ(qr->texto("AUTO_UF"), "SP");
    // The page carries the restriction text, hence 1; the page "a" of the next test gives 0.
    EXPECT_EQ(qr->texto("RESULTADO"), "1");
    EXPECT_EQ(qr->texto("RESULTADO_HTML"), caminho);
    EXPECT_EQ(qr->inteiro("TIPO_CONSULTA"), 8);
    EXPECT_EQ(qr->inteiro("COD_USUARIO"), 1);
    EXPECT_EQ(qr->texto("LOGIN"), "1234");
    // A document consultation has no cheque line or amount, so these columns must be null and not
    // merely empty.
    EXPECT_TRUE(qr->nulo("CMC7"));
    EXPECT_TRUE(qr->nulo("VALOR"));
    // The page was passed without a final line break; the stored one ends in CR LF.
    EXPECT_EQ(Le_pagina(QString::fromStdString(caminho)), pagina_com_restricao + "\r\n");
    EXPECT_TRUE(roteiro->caixas().empty());
}

TEST_F(GravaConsultaTeste, CodigosSeguemOGerador) {
    const int primeiro = Grava_consulta(banco.transacao(), contexto(), JornalDocumento{}, "a", relogio);
    const int segundo = Grava_consulta(banco.transacao(), contexto(), JornalDocumento{}, "b", relogio);
    // Only the step between the two codes is checked, not the value the generator starts from.
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(banco.conta_consultas(), 2);
    EXPECT_EQ(linha(primeiro)->texto("RESULTADO"), "0");
    EXPECT_EQ(linha(primeiro)->texto("DOCUMENTO"), "");
}

TEST_F(GravaConsultaTeste, LinhaDeChequeDigitado) {
    JornalCheque c;
    c.cic = "11144477735";
    c.ddd = "21";
    c.telefone = "22223333";
    // The dots divide the typed line into groups of 8, 10 and 12 digits, which are expected in
    // GRUPO1, GRUPO2 and GRUPO3 without the dots.
    c.cmc7_digitado = "23712345.0180000015.000123456789";
    c.comp = "018";
    c.banco = "237";
    c.agencia = "1234";
    c.conta_corrente = "12345678";
    c.numero = "000001";
    c.digito = "9";
    // The amount is a whole number of hundredths: 123457 is 1234.57.
    c.valor = {123457};
    c.dt_vencimento = db::Data{2031, 12, 31};
    const int codigo = Grava_consulta(banco.transacao(), contexto("3"), c, "pagina", relogio);
    auto qr = linha(codigo);
    EXPECT_EQ(qr->texto("DOCUMENTO"), "11144477735");
    // No line came from a reader, so CMC7 reads back empty and the groups carry the typed one.
    EXPECT_EQ(qr->texto("CMC7"), "");
    EXPECT_EQ(qr->texto("GRUPO1"), "23712345");
    EXPECT_EQ(qr->texto("GRUPO2"), "0180000015");
    EXPECT_EQ(qr->texto("GRUPO3"), "000123456789");
    EXPECT_EQ(qr->texto("COMP"), "018");
    EXPECT_EQ(qr->texto("BANCO"), "237");
    EXPECT_EQ(qr->texto("AGENCIA"), "1234");
    EXPECT_EQ(qr->texto("CONTA_CORRENTE"), "12345678");
    EXPECT_EQ(qr->texto("NUMERO"), "000001");
    EXPECT_EQ(qr->texto("DV"), "9");
    EXPECT_EQ(qr->centavos("VALOR").valor, 123457);
    EXPECT_EQ(qr->data("DT_VENCIMENTO"), (db::Data{2031, 12, 31}));
    EXPECT_EQ(qr->texto("DDD"), "21");
    EXPECT_EQ(qr->texto("TELEFONE"), "22223333");
    EXPECT_EQ(qr->inteiro("TIPO_CONSULTA"), 3);
    EXPECT_EQ(qr->texto("LOGIN"), "1234");
    EXPECT_TRUE(qr->nulo("PLACA"));
}

TEST_F(GravaConsultaTeste, LinhaDeChequeLidoNaoGuardaGrupos) {
    JornalCheque c;
    c.cmc7 = "<23712345<0180000015>000123456789:";
    c.cmc7_digitado = "        .          .            ";   // the untouched typed edit
    c.valor = {29};
    const int codigo = Grava_consulta(banco.transacao(), contexto("2"), c, "pagina", relogio);
    auto qr = linha(codigo);
    EXPECT_EQ(qr->texto("CMC7"), "<23712345<0180000015>000123456789:");
    // Dots and blanks alone count as nothing typed, so the groups stay empty beside the line that
    // was read.
    EXPECT_EQ(qr->texto("GRUPO1"), "");
    EXPECT_EQ(qr->texto("GRUPO3"), "");
    EXPECT_EQ(qr->centavos("VALOR").valor, 29);
    EXPECT_TRUE(qr->nulo("DT_VENCIMENTO"));
}

TEST_F(GravaConsultaTeste, SemPastaConsultaNaoFicaLinha) {
    // Without the folder the page cannot be written; the call has to end in ErroJornal and leave
    // no row behind.
    std::filesystem::remove_all(banco.dir_trabalho() + "Consulta");
    EXPECT_THROW(Grava_consulta(banco.transacao(), contexto(), JornalDocumento{"11144477735", "", "", "", ""}, "x", relogio),
                 ErroJornal);
    EXPECT_EQ(banco.conta_consultas(), 0);
    // The shared transaction is still usable afterwards.
    std::filesystem::create_directories(banco.dir_trabalho() + "Consulta");
    Grava_consulta(banco.transacao(), contexto(), JornalDocumento{}, "x", relogio);
    EXPECT_EQ(banco.conta_consultas(), 1);
}

TEST_F(GravaConsultaTeste, CaminhoLongoDemaisFalhaNoInsertEDeixaAPagina) {
    // RESULTADO_HTML holds 60 characters: a working folder this long cannot be journaled.
    const std::string longa = banco.dir_trabalho() + std::string(60, 'p') + "/";
    // The folder exists, so the page can be written and only the column size makes the call fail.
    // The 60 letters alone fill the column, and the rest of the path goes past it.
    std::filesystem::create_directories(longa + "Consulta");
    ContextoJornal ctx = contexto();
    ctx.dir_trabalho = longa;
    try {
        Grava_consulta(banco.transacao(), ctx, JornalDocumento{}, "x", relogio);
        // Reached only when nothing was thrown; an exception of another type passes the catch and
        // fails the test as well.
        ADD_FAILURE() << "the insert should have failed";
    } catch (const ErroJornal& e) {
        // ErroJornal has to keep the database's own message, not replace it with a general one.
        EXPECT_NE(std::string(e.what()).find("truncation"), std::string::npos) << "the engine's own text: " << e.what();
    }
    EXPECT_EQ(banco.conta_consultas(), 0);
    EXPECT_FALSE(std::filesystem::is_empty(longa + "Consulta"));   // page written before the insert
}

TEST_F(GravaConsultaTeste, PaginaDoJornalEPastaSoDoDono) {
    const std::filesystem::path pasta = banco.dir_trabalho() + "Consulta";
    std::filesystem::permissions(pasta, std::filesystem::perms(0755));   // as an older version made it
    // The folder still has mode 0755 here, so the 0700 expected below can only come from this
    // call.
    const int codigo = Grava_consulta(banco.transacao(), contexto(), JornalDocumento{"11144477735", "", "", "", ""},
                                      pagina_com_restricao, relogio);
    const auto pagina = pasta / ("nc_" + std::to_string(codigo) + ".htm");
    // perms::all is 0777: the mask drops the setuid, setgid and sticky bits, and the nine access
    // bits must match exactly.
    EXPECT_EQ(std::filesystem::status(pagina).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
    EXPECT_EQ(std::filesystem::status(pasta).permissions() & std::filesystem::perms::all, std::filesystem::perms(0700));
}
