// The lots handed to the engine's run, checked on the arguments each query carries (recording
// library): the cheque table, the CCF Bacen one chosen by value in the parametrised mode, and the
// document table with each item's own phone, plate and UF, over TCP and X.25 alike.
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/InclusaoLote.h"
#include "consulta/motor/tests/apoio/ApoioMotor.h"

using namespace consulta;
using namespace consulta::teste;
using quiral::bureau::teste::GravadorVelune;

namespace {

// Answers yes to whatever the run asks, so a test run goes through without an operator.
struct SemPerguntas : AcompanhamentoLote {
    bool confirma(const QString&) override { return true; }
};

// The bank data is the same for each cheque, so the number alone makes two of them different
// cheques. The due date lies after the 4 March 2027 that the test passes as the current date, so
// none is refused as past due.
RegistroCheque cheque(const QString& cic, int64_t centavos, const QString& numero = "000123") {
    RegistroCheque c;
    c.CIC = cic;
    c.COMP = "018", c.BANCO = "341", c.AGENCIA = "0001", c.CONTA_CORRENTE = "0123456789", c.NUMERO = numero,
    c.DIGITO = "5", c.DDD = "11", c.TELEFONE = "912345678";
    c.VALOR = db::Centavos{centavos};
    c.DT_VENCIMENTO = QDate(2027, 4, 30);
    c.UTILIZA_CMC7 = "N";
    return c;
}

class ConsultaLoteTeste : public MotorTeste {
protected:
    const DadosBureau bureau{"10.0.0.1", "8085", "2", OPERADOR, "segredo"};

    // Runs prepared items through the engine and copies each outcome back into the lot they came
    // from. The caller builds the items first, so item n must still be the lot's element n while
    // the run lasts: nothing may be sorted or deleted in between.
    template <class Item>
    ResultadoLote roda(Lote<Item>& lote, const ItensLote& itens, const QString& legenda) {
        // Inherits the yes to questions and adds the recording step. It holds the lot by
        // reference, which is enough because it lives no longer than this call.
        struct Registra : SemPerguntas {
            Lote<Item>& lote;
            explicit Registra(Lote<Item>& l) : lote(l) {}
            void item(std::size_t n, const DesfechoItem& d) override { Registra_desfecho(lote, n, d); }
        } acompanha(lote);
        lote.marca_consultado();
        return Executa_lote(motor(), legenda, itens, acompanha);
    }
    // Query types in the order of their journal codes, so a test can compare the sequence and also
    // see which queries left no row.
    std::vector<std::string> tipos_jornal() {
        db::Comando qr(banco.transacao(), "SELECT TIPO_CONSULTA FROM CONSULTA ORDER BY COD_CONSULTA");
        qr.abre();
        std::vector<std::string> r;
        while (qr.proximo()) r.push_back(qr.texto("TIPO_CONSULTA"));
        return r;
    }
};

}  // namespace

TEST_F(ConsultaLoteTeste, ChequesParametrizadosPeloValorNumaSoExecucao) {
    GravadorVelune gravador;
    modo_tcp(false);
    define_param("CONSULTA_PARAMETRIZADA", "T");
    // The two limits split the amounts below at one centavo: 10000 (100.00) equals the first and
    // stays type 1, 10001 and 100000 are type 2, and 100001 passes the second and becomes type 3.
    define_param("VR_LIMITE_BACEN", "100.00");
    define_param("VR_LIMITE_CONFIRMEI", "1000.00");
    usa(quiral::bureau::teste::biblioteca_gravador());
    LoteCheques lote;
    // Four cheques of one drawer (a cheque goes into a lot once), the second numbered 000123.
    for (auto [valor, numero] : {std::pair{10000, "000122"}, {10001, "000123"}, {100000, "000124"}, {100001, "000125"}}) {
        RegistroCheque c = cheque("52998224725", valor, numero);
        ASSERT_EQ(Inclui_cheque(lote, c, QDate(2027, 3, 4), [] { return true; }), std::nullopt);
    }
    const ResultadoLote r = roda(lote, Itens_do_lote(lote, param, bureau, "  PARAMETRIZADA  "), "PARAMETRIZADA");
    EXPECT_EQ(r.fim, ResultadoLote::Fim::Concluida);
    EXPECT_EQ(tipos_jornal(), (std::vector<std::string>{"1", "2", "2", "3"}));

    const auto chamadas = gravador.chamadas();
    ASSERT_EQ(chamadas.size(), 4u) << "broadband: queries only";
    // Whole argument lists are compared, so a position left empty here is also an assertion: the
    // query must send nothing there.
    std::vector<std::string> bacen(30), confirmei(30);
    bacen[0] = confirmei[0] = "A", bacen[1] = confirmei[1] = "HTML", bacen[3] = confirmei[3] = "10.0.0.1",
    bacen[4] = confirmei[4] = "8085", bacen[8] = confirmei[8] = "52998224725", bacen[19] = confirmei[19] = "11",
    bacen[20] = confirmei[20] = "912345678", bacen[27] = confirmei[27] = "0", bacen[28] = confirmei[28] = OPERADOR,
    bacen[29] = confirmei[29] = "segredo";
    // The cheque has its bank data, due date and amount filled in, yet this query must leave
    // positions 10 to 14, 16 and 18 empty and carry "1" at 17, where the other query puts the
    // amount.
    bacen[5] = "1", bacen[6] = "CCF Bacen", bacen[17] = "1";
    // Number and check digit travel joined, "000123" and "5" giving "0001235"; the amount goes as
    // plain centavos and the date as day/month/year.
    confirmei[5] = "2", confirmei[6] = "CH + CONFIRMEI", confirmei[10] = "018", confirmei[11] = "341",
    confirmei[12] = "0001", confirmei[13] = "0123456789", confirmei[14] = "0001235", confirmei[16] = "30/04/2027",
    confirmei[17] = "10001", confirmei[18] = "N";
    EXPECT_EQ(chamadas[0].argumentos, bacen) << "a value equal to the CCF Bacen limit";
    EXPECT_EQ(chamadas[1].argumentos, confirmei) << "one centavo more";
    EXPECT_EQ(chamadas[3].argumentos[5], "3");
    EXPECT_EQ(chamadas[3].argumentos[6], "CH + FINANCEIRA");
    for (std::size_t n = 0; n < lote.tamanho(); ++n) {
        EXPECT_EQ(lote[n].resultado, ResultadoItem::Nada) << n;
        EXPECT_FALSE(lote[n].resultado_html.isEmpty()) << n;
    }
}

TEST_F(ConsultaLoteTeste, DocumentosLevamSeusProprioTelefonePlacaEUfPelaX25) {
    GravadorVelune gravador;
    modo_x25();
    usa(quiral::bureau::teste::biblioteca_gravador());
    // Answers are queued in the order of the queries. The first, with its warning word in
    // Windows-1252 bytes, must end as a restriction and the second as a failure.
    gravador.responde("ConsultaX25", "00" + std::string("ATEN\xc7\xc3O !!! ") + std::string(2100, 'x'));
    gravador.responde("ConsultaX25", "07 - Operador bloqueado");
    LoteDocumentos lote;
    for (auto [cic, ddd, telefone, placa, uf] : {std::tuple{"52998224725", "11", "33334444", "ABC1D23", "SP"},
                                                 std::tuple{"11144477735", "", "", "XYZ9876", "RJ"}}) {
        RegistroDocumento d{cic, ddd, telefone, placa, uf};
        ASSERT_EQ(Inclui_documento(lote, d, "8"), std::nullopt);
    }
    const DadosBureau info_auto{"10.0.0.1", "8085", "8", OPERADOR, "segredo"};
    const ResultadoLote r = roda(lote, Itens_do_lote(lote, info_auto, "  INFO AUTO  "), "INFO AUTO");
    EXPECT_EQ(r.ocorrencias, 1);
    EXPECT_EQ(r.falhas, 1);

    const auto chamadas = gravador.chamadas();
    // One connection call comes before the two queries, so document n is at chamadas[n + 1].
    ASSERT_EQ(chamadas.size(), 3u);
    EXPECT_EQ(chamadas[0].nome, "ConectarX25");
    // This list has 29 positions against 30 over TCP, and carries no host or port: the query code
    // moves from 5 to 3 and the document from 8 to 6.
    std::vector<std::string> primeira(29);
    primeira[0] = "A", primeira[1] = "HTML", primeira[3] = "8", primeira[4] = "INFO AUTO", primeira[6] = "52998224725",
    primeira[15] = "1", primeira[17] = "11", primeira[18] = "33334444", primeira[19] = "ABC1D23", primeira[23] = "SP",
    primeira[25] = "08", primeira[26] = OPERADOR, primeira[27] = "segredo";
    EXPECT_EQ(chamadas[1].argumentos, primeira);
    // The second document has no phone, so these three positions show that its own plate and UF
    // were sent and not those of the first.
    EXPECT_EQ(chamadas[2].argumentos[6], "11144477735");
    EXPECT_EQ(chamadas[2].argumentos[19], "XYZ9876");
    EXPECT_EQ(chamadas[2].argumentos[23], "RJ");

    EXPECT_EQ(Codigo_resultado(lote[0].resultado), "1");
    EXPECT_EQ(Codigo_resultado(lote[1].resultado), "9");
    EXPECT_TRUE(lote[1].resultado_html.isEmpty());
    EXPECT_EQ(lote.ocorrencias(), 1);
    EXPECT_EQ(lote.falhas(), 1);
    // Two queries were sent but one row is expected: the failed one is not journalled.
    EXPECT_EQ(tipos_jornal(), std::vector<std::string>{"8"});
}
