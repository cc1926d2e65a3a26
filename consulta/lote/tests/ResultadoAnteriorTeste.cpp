// The journal's previous answer of a lot item, against the real simulator: no earlier row, the
// same answer, a change either way, another product's row left out, and the run's own rows
// (the item's, or an earlier item's of the same document) never taken for an earlier answer.
#include "consulta/lote/ConsultaLote.h"
#include "consulta/lote/ResultadoAnterior.h"
#include "consulta/motor/tests/apoio/ApoioMotor.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

using namespace consulta;
using namespace consulta::teste;
using simulador::teste::ProcessoSimulador;

namespace {

class ResultadoAnteriorTeste : public MotorTeste {
protected:
    ResultadoAnteriorTeste() {
        modo_tcp(false);
        usa(quiral::bureau::teste::biblioteca_velune());
    }

    void jornal(const std::string& documento, int tipo, db::Data data, db::Hora hora, const std::string& resultado) {
        db::Comando qr(banco.transacao(),
                       "INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA)\n"
                       "VALUES (:C, :D, :H, :DOC, :R, :T)");
        qr.define("C", int32_t(900000 + proximo_++));
        qr.define("D", data);
        qr.define("H", hora);
        qr.define("DOC", documento);
        qr.define("R", resultado);
        qr.define("T", int32_t(tipo));
        qr.executa();
        banco.transacao().commit_retaining();
    }

    // The lot consulted for Cartorial (5), each outcome registered with its earlier answer.
    void roda(LoteDocumentos& lote) {
        struct Registra : AcompanhamentoLote {
            LoteDocumentos& lote;
            ResultadoAnterior anteriores;
            Registra(LoteDocumentos& l, db::Transacao& t) : lote(l), anteriores(t) {}
            bool confirma(const QString&) override { return true; }
            void item(std::size_t n, const DesfechoItem& d) override { Registra_desfecho(lote, n, d, anteriores); }
        } acompanha(lote, banco.transacao());
        lote.marca_consultado();
        const DadosBureau bureau{simulador.host(), simulador.porta(), "5", OPERADOR, "segredo"};
        const ResultadoLote r = Executa_lote(motor(), "CARTORIAL", Itens_do_lote(lote, bureau, "  CARTORIAL  "), acompanha);
        ASSERT_EQ(r.fim, ResultadoLote::Fim::Concluida);
        ASSERT_EQ(r.falhas, 0);
    }

    static LoteDocumentos lote_de(std::initializer_list<const char*> documentos) {
        LoteDocumentos lote;
        for (const char* d : documentos) {
            ItemDocumento item;
            item.dados.CIC = QString::fromLatin1(d);
            lote.acrescenta(std::move(item));
        }
        return lote;
    }

    static std::optional<ConsultaAnterior> em(ResultadoItem r, QDate d, QTime h) {
        return ConsultaAnterior{r, QDateTime(d, h)};
    }

    ProcessoSimulador simulador;
    int proximo_ = 0;
};

}  // namespace

TEST_F(ResultadoAnteriorTeste, MudancasEmRelacaoAoHistorico) {
    // Odd last digit: a restriction now; even: nothing on record.
    jornal("52998224725", 5, {2027, 2, 10}, {10, 0, 0, 0}, "0");
    jornal("98765432100", 5, {2027, 2, 11}, {8, 30, 0, 0}, "1");
    jornal("11144477735", 5, {2026, 12, 1}, {9, 0, 0, 0}, "0");
    jornal("11144477735", 5, {2027, 1, 5}, {9, 0, 0, 0}, "1");    // the newest one counts
    jornal("11144477735", 5, {2027, 1, 5}, {8, 59, 59, 0}, "0");
    jornal("12345678909", 1, {2027, 3, 1}, {9, 0, 0, 0}, "0");    // another product
    LoteDocumentos lote = lote_de({"52998224725", "98765432100", "11144477735", "12345678909"});
    roda(lote);

    const QDate hoje(2027, 3, 4);
    const struct {
        std::optional<ConsultaAnterior> anterior;
        Mudanca mudanca;
        QString texto;
    } esperados[] = {
        {em(ResultadoItem::Nada, {2027, 2, 10}, {10, 0}), Mudanca::NovaRestricao, "Nada consta 10/02/2027"},
        {em(ResultadoItem::Restricao, {2027, 2, 11}, {8, 30}), Mudanca::RestricaoRetirada, "Com registro 11/02/2027"},
        {em(ResultadoItem::Restricao, {2027, 1, 5}, {9, 0}), Mudanca::Igual, "Com registro 05/01/2027"},
        {std::nullopt, Mudanca::SemComparacao, ""},
    };
    for (std::size_t n = 0; n < lote.tamanho(); ++n) {
        SCOPED_TRACE(lote.cic(n).toStdString());
        EXPECT_EQ(lote.anterior(n), esperados[n].anterior);
        EXPECT_EQ(Mudanca_do_item(lote.anterior(n), lote.resultado(n)), esperados[n].mudanca);
        EXPECT_EQ(Texto_anterior(lote.anterior(n)), esperados[n].texto);
    }
    EXPECT_EQ(Texto_mudanca(Mudanca::NovaRestricao), "Nova restrição");
    EXPECT_EQ(Texto_mudanca(Mudanca::RestricaoRetirada), "Restrição retirada");

    // The next run sees this one's answers, never its own.
    LoteDocumentos de_novo = lote_de({"52998224725", "98765432100"});
    roda(de_novo);
    for (std::size_t n = 0; n < de_novo.tamanho(); ++n) {
        EXPECT_EQ(de_novo.anterior(n), em(lote.resultado(n), hoje, {9, 15, 7})) << n;
        EXPECT_EQ(Mudanca_do_item(de_novo.anterior(n), de_novo.resultado(n)), Mudanca::Igual) << n;
    }
}

// A document met twice in one run (a second cheque of the same issuer): neither item takes the
// first one's row, just journaled, for an earlier answer.
TEST_F(ResultadoAnteriorTeste, LinhasDestaExecucaoNaoContam) {
    LoteDocumentos lote = lote_de({"52998224725", "52998224725"});
    roda(lote);
    ASSERT_EQ(banco.conta_consultas(), 2);
    EXPECT_EQ(lote.anterior(0), std::nullopt);
    EXPECT_EQ(lote.anterior(1), std::nullopt);
    EXPECT_EQ(Mudanca_do_item(lote.anterior(1), lote.resultado(1)), Mudanca::SemComparacao);

    // The look-up alone: the row left out is the one named; without it the run's row is found.
    ResultadoAnterior anteriores(banco.transacao());
    EXPECT_TRUE(anteriores.busca("52998224725", 5).has_value());
    EXPECT_EQ(anteriores.busca("52998224725", 4), std::nullopt);
    EXPECT_EQ(anteriores.busca("  ", 5), std::nullopt);
}
