// The two lot screens driven by their controls, against the real simulator and the recording
// library: a cheque lot typed item by item, a document lot imported from a file, deleting and
// clearing, a refused X.25 connection, Esc stopping a run after the item under way, and a lot
// loaded from the demonstration factoring database.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "consulta/telas/tests/apoio/EstadoTelaConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/TF_CONSULTA3.h"
#include "consulta/telas/TF_CONSULTA4.h"
#include "consulta/telas/TF_DEFRESPON.h"
#include "consulta/lote/DemoFactoring.h"

#include "exportacao/telas/ExportaTela.h"
#include "exportacao/tests/apoio/LeituraPlanilha.h"
#include "shell/comum/MensagemRoteiro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>

using consulta::ResultadoItem;
using consulta::TF_CONSULTA3;
using consulta::TF_CONSULTA4;
using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using simulador::teste::ProcessoSimulador;

namespace {

// The default line of inclui_cheque: two calls that leave the argument out enter the very same
// cheque, which MesmoChequeDuasVezesERecusado relies on. A lot that needs distinct cheques must
// pass one of the other two lines.
const char* const DIGITADA = "341000110180001235600123456782";
// Two more cheques of the same account, numbers 000124 and 000125.
const char* const DIGITADA_124 = "341000100180001245600123456782";
const char* const DIGITADA_125 = "341000190180001255600123456782";

// Each test follows one pattern: choose the bureau library, open the screen, queue the expected
// boxes in roteiro, press the key, then call cumprido(). The boxes are queued first because the
// key click returns after the whole action, boxes included, is over.
class TelaLoteTeste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    // Declared after amb, so it is destroyed first, while the data module and the screens still
    // exist.
    quiral::RoteiroInstalado roteiro;

    // The product code decides the class of the screen: "2" opens a TF_CONSULTA4 and "5" a
    // TF_CONSULTA3. The tests static_cast the result on that basis, so a new code needs its class
    // checked first. An unknown code has no product to dereference.
    QWidget* abre_lote(const std::string& produto) {
        return amb.abre(nucleo::Entrada_produto(*nucleo::Produto_por_codigo(produto), true));
    }
    // Events are processed after each field, so whatever leaving it has queued runs before the
    // next field is typed or a key is pressed.
    void digita(QWidget* tela, const char* nome, const QString& texto) {
        digita_e_sai(tela, nome, texto);
        processa_eventos();
    }
    // Fills document, cheque line and value, then presses F1 on the screen itself. It does not
    // check that the cheque went in, as some tests expect a refusal; the tab caption or
    // tb_tmplote() tells.
    void inclui_cheque(QWidget* tela, const QString& cic, const QString& valor, const char* linha = DIGITADA) {
        digita(tela, "dbe_cic", cic);
        digita(tela, "dbe_cmc7_digitado", linha);
        digita(tela, "dbe_valor", valor);
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
    }
    // The caption of the first tab carries the lot's count: "&Lote" when empty, "&Lote [ 1
    // consulta ]" for one item, "&Lote [ 3 consultas ]" for three.
    QString aba(QWidget* tela) { return filho<QTabWidget>(tela, "pg_lote")->tabText(0); }
    // A row without a foreground colour gives an empty QVariant and so an invalid QColor, which is
    // how the tests recognise an item that was not consulted.
    QColor cor(QWidget* tela, int linha) {
        auto* grade = filho<QTableView>(tela, "dbg_lote");
        return grade->model()->index(linha, 0).data(Qt::ForegroundRole).value<QColor>();
    }
    // Fails when a queued box has not appeared, and lists those still pending. It is called after
    // each action, so that a missing box is reported near the key that should have raised it.
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
};

}  // namespace

// The whole life of a cheque lot: typing, the repeated document, the run, the refusal of a
// consulted lot, and clearing it to start again.
TEST_F(TelaLoteTeste, LoteDeChequesDoEmitenteRepetidoAoJornal) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    auto* tela = static_cast<TF_CONSULTA4*>(abre_lote("2"));
    EXPECT_EQ(aba(tela), "&Lote");
    inclui_cheque(tela, "52998224725", "150,00");
    EXPECT_EQ(aba(tela), "&Lote [ 1 consulta ]");
    EXPECT_TRUE(filho<QLineEdit>(tela, "dbe_cic")->text().isEmpty()) << "the entry is emptied";
    // The document repeats but the cheque number differs (000124), so the screen asks instead of
    // refusing. Sim lets the cheque in, and the third cheque, of another document, raises no box.
    roteiro->espera_pergunta(QStringLiteral("Este CPF/CNPJ já está registrado no lote. Aceita novo registro ?"), true);
    inclui_cheque(tela, "52998224725", "200,00", DIGITADA_124);
    inclui_cheque(tela, "98765432100", "1.234,57", DIGITADA_125);
    cumprido();
    EXPECT_EQ(aba(tela), "&Lote [ 3 consultas ]");

    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CH + CONFIRMEI ?"), true);
    // The two occurrences are the two cheques of 52998224725. The third document, 98765432100,
    // comes back without one, so the lot of three gives 2 and no failures.
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n2 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 3);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TIPO_CONSULTA"), "2");
    // Values are compared in cents: 1.234,57 typed on the screen is 123457 here. The highest code
    // belongs to the last cheque sent.
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "VALOR"), "123457");
    // Red marks an item with an occurrence and blue one answered without any; row 0 is the first
    // cheque of 52998224725 and row 2 is 98765432100.
    EXPECT_EQ(cor(tela, 0), QColor(Qt::red));
    EXPECT_EQ(cor(tela, 2), QColor(Qt::blue));
    EXPECT_TRUE(filho<QTextBrowser>(tela, "wb_resultado")->toPlainText().contains("MARIA OPERADORA"))
        << "the first item's page is shown after the run";
    // The waiting panel must give way to the entry controls when the run ends, or no further
    // cheque could be typed.
    EXPECT_FALSE(filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela));
    EXPECT_TRUE(filho<QWidget>(tela, "sb_inclui")->isVisibleTo(tela));

    // A consulted lot takes no more cheques. F3, once confirmed, empties it and lifts the lock,
    // which the last inclusion of this test proves with the same document and value.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Este lote já foi consultado."));
    inclui_cheque(tela, "11144477735", "10,00");
    cumprido();
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente excluir o lote completamente ?"), true);
    QTest::keyClick(tela, Qt::Key_F3);
    cumprido();
    EXPECT_EQ(aba(tela), "&Lote");
    EXPECT_EQ(tela->tb_tmplote().tamanho(), 0u);
    inclui_cheque(tela, "11144477735", "10,00");
    EXPECT_EQ(tela->tb_tmplote()[0].ordem, 1) << "Nova starts the typing order again";
}

// The very same cheque again is refused before the document question, the entry kept for
// correcting: it would be consulted, and paid for, twice.
TEST_F(TelaLoteTeste, MesmoChequeDuasVezesERecusado) {
    // No bureau library is chosen, since nothing is sent in this test.
    auto* tela = static_cast<TF_CONSULTA4*>(abre_lote("2"));
    inclui_cheque(tela, "52998224725", "150,00");
    // Both calls use the default line, so document and cheque are equal. The one box queued is the
    // refusal: the question about the repeated document is not expected.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Este cheque já está registrado no lote."));
    inclui_cheque(tela, "52998224725", "150,00");
    cumprido();
    EXPECT_EQ(tela->tb_tmplote().tamanho(), 1u);
    EXPECT_EQ(aba(tela), "&Lote [ 1 consulta ]");
    EXPECT_EQ(filho<QLineEdit>(tela, "dbe_cic")->text(), "52998224725") << "the entry is kept";
    // The focus goes to the cheque line, the field that has to change for the entry to be
    // accepted.
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, "dbe_cmc7_digitado"));
}

// No to the run question: nothing sent, the lot still open to new cheques, the focus where it was.
TEST_F(TelaLoteTeste, NaoNaPerguntaDeixaOLoteEOFoco) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    auto* tela = static_cast<TF_CONSULTA4*>(abre_lote("2"));
    inclui_cheque(tela, "52998224725", "150,00");
    // Fixes the starting point: after an inclusion the focus is on the cheque line. Without this,
    // the same check at the end could not tell a focus that stayed from one that moved there.
    ASSERT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, "dbe_cmc7_digitado"));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CH + CONFIRMEI ?"), false);
    QTest::keyClick(tela, Qt::Key_F2);
    processa_eventos();
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 0);
    EXPECT_FALSE(tela->tb_tmplote().consultado());
    EXPECT_EQ(QApplication::focusWidget(), filho<QLineEdit>(tela, "dbe_cmc7_digitado"))
        << "the grid is focused only after a run";
}

// F4 imports a file and goes straight on to the run, so a single key raises four boxes in a fixed
// order: new lot, invalid line, run question, closing notice.
TEST_F(TelaLoteTeste, ImportaComLinhaInvalidaERodaEExcluiComCtrlDelete) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    const std::string arquivo = amb.pasta().string() + "/LOTE.TXT";
    std::ofstream(arquivo, std::ios::binary) << "98765432100\r\n12345678901\r\n52998224725\r\n98765432100\r\n";
    // Replaces the file dialog, which would otherwise wait for a user.
    tela->escolhe_arquivo = [&] { return QString::fromStdString(arquivo); };

    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    roteiro->espera(TipoCaixa::Alerta, QStringLiteral("Linha 2: 12345678901 - Documento inválido. Não será incluído no lote."));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n1 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(tela, Qt::Key_F4);
    cumprido();
    EXPECT_EQ(aba(tela), "&Lote [ 2 consultas ]");
    EXPECT_EQ(amb.conta_consultas(), 2);
    // Item 1 is 52998224725, the third line of the file: the invalid line takes no place in the
    // lot.
    EXPECT_EQ(tela->tb_tmplote()[1].resultado, ResultadoItem::Restricao);

    auto* grade = filho<QTableView>(tela, "dbg_lote");
    // Ctrl+Delete acts on the current row and is sent to the grid, so the row is chosen first.
    // Deleting is still possible after the run, unlike adding a cheque.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente excluir esta consulta do lote ?"), true);
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    cumprido();
    EXPECT_EQ(aba(tela), "&Lote [ 1 consulta ]");

    // A cancelled file dialog empties the lot and the run refuses it.
    tela->escolhe_arquivo = [] { return QString(); };
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("O lote ainda não foi preenchido."));
    QTest::keyClick(tela, Qt::Key_F4);
    cumprido();
    EXPECT_EQ(aba(tela), "&Lote");
}

// Every invalid line of the file in one warning, with its line number, and only then the run
// question (whose default stays Sim): one Enter per invalid line can no longer run into it.
TEST_F(TelaLoteTeste, ImportaMostraAsLinhasInvalidasNumaSoCaixa) {
    GravadorVelune gravador;
    amb.usa_gravador();
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    const std::string arquivo = amb.pasta().string() + "/LOTE.TXT";
    std::ofstream(arquivo, std::ios::binary) << "12345678901\n98765432100\n\n11144477736\n52998224726\n";
    tela->escolhe_arquivo = [&] { return QString::fromStdString(arquivo); };

    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    roteiro->espera(TipoCaixa::Alerta, QStringLiteral("Leitura"),
                    QStringLiteral("Linha 1: 12345678901 - Documento inválido. Não será incluído no lote.\n"
                                   "Linha 4: 11144477736 - Documento inválido. Não será incluído no lote.\n"
                                   "Linha 5: 52998224726 - Documento inválido. Não será incluído no lote."));
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), false);
    QTest::keyClick(tela, Qt::Key_F4);
    cumprido();
    // An ASSERT, because the next check reads the third box. The order is new lot, the single
    // warning, run question, so index 2 is the run question.
    ASSERT_EQ(roteiro->caixas().size(), 3u);
    EXPECT_EQ(roteiro->caixas()[2].padrao, quiral::Botao::Sim);
    EXPECT_EQ(tela->tb_tmplote().tamanho(), 1u);
    // The run question was answered No: the imported item stays in the lot and nothing is
    // consulted.
    EXPECT_EQ(amb.conta_consultas(), 0);
}

// A file that is not text is refused whole with one message: no item, no run question.
TEST_F(TelaLoteTeste, ImportaRecusaArquivoQueNaoETexto) {
    using namespace std::string_literals;
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    const std::string arquivo = amb.pasta().string() + "/LOTE.TXT";
    const struct {
        const char* nome;
        // A std::string, because the cases hold zero bytes that would end a C string; the s suffix
        // keeps them. The literals are split after "\0" and "\xFE" on purpose: joined, "\04725"
        // would start with the octal escape \047, and "\xFE9" would be read as one longer
        // hexadecimal escape.
        std::string bytes;
        const char* motivo;
    } casos[] = {
        {"bytes nulos", "98765432100\n5299822\0" "4725\n"s,
         "não é um arquivo de texto: tem bytes nulos (UTF-16 ou um arquivo binário)."},
        {"UTF-16", "\xFF\xFE" "9\0" "8\0"s, "não é um arquivo de texto: tem bytes nulos (UTF-16 ou um arquivo binário)."},
        {"linha sem fim", "98765432100\n" + std::string(50 * 1024 * 1024, '5'),
         "não é um arquivo de lote: a linha 2 passa de 4096 caracteres."},
    };
    // The same path is truncated and rewritten for each case, on the same screen, so a refusal
    // must also leave the screen ready for the next import. Two of the cases start with a valid
    // document, and that one must not stay in the lot either.
    for (const auto& c : casos) {
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << c.bytes;
        tela->escolhe_arquivo = [&] { return QString::fromStdString(arquivo); };
        roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
        // Both arguments go in one arg() call, which replaces them together, so a percent sign in
        // the path cannot be taken for a place marker.
        roteiro->espera(TipoCaixa::Erro, QStringLiteral("O arquivo \"%1\" %2 Nada foi importado dele.")
                                             .arg(QString::fromStdString(arquivo), QString::fromUtf8(c.motivo)));
        QTest::keyClick(tela, Qt::Key_F4);
        cumprido();
        EXPECT_EQ(tela->tb_tmplote().tamanho(), 0u) << c.nome;
        EXPECT_EQ(aba(tela), "&Lote") << c.nome;
    }
    EXPECT_EQ(amb.conta_consultas(), 0);
}

// A refused connection consulted nothing: the lot stays open, to be run again.
TEST_F(TelaLoteTeste, X25RecusadoDeixaOsItensSemCorEOLoteAberto) {
    GravadorVelune gravador;
    amb.usa_gravador();
    // With this access form the run first calls ConectarX25, whose recorded answer here is a
    // refusal.
    amb.define_param("FORMA_ACESSO", "1");
    gravador.responde("ConectarX25", "01 - Linha ocupada");
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    for (const char* cic : {"98765432100", "52998224725"}) {
        digita(tela, "dbe_cic", cic);
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
    }
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    roteiro->espera(TipoCaixa::Erro,
                    QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.\n01 - Linha ocupada"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    // An invalid colour means the row was not marked: neither document got an answer.
    EXPECT_FALSE(cor(tela, 0).isValid());
    EXPECT_FALSE(cor(tela, 1).isValid());
    EXPECT_FALSE(tela->tb_tmplote().consultado());
    // The single recorded call is the connection attempt itself, so no document was sent after the
    // refusal.
    EXPECT_EQ(gravador.chamadas().size(), 1u);
    // The screen must also have left its dialling state, or it would not be ready for the second
    // F2.
    EXPECT_FALSE(AmbienteConsulta::discando(tela));

    // The refusal is set again for the second attempt, which must reach the library and bring the
    // count of calls to 2.
    gravador.responde("ConectarX25", "01 - Linha ocupada");
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    roteiro->espera(TipoCaixa::Erro,
                    QStringLiteral("Não foi possível estabelecer conexão com a rede de pacotes.\n01 - Linha ocupada"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    EXPECT_EQ(gravador.chamadas().size(), 2u) << "the lot is run again, not refused as consulted";
}

// An interrupted lot keeps what was answered and can be continued: 2 of 4 items in the first run,
// the other 2 in the second.
TEST_F(TelaLoteTeste, EscParaOLoteDepoisDoItemEmCurso) {
    // The delayed answers keep each item under way long enough for the 5 ms timer to see its
    // progress text.
    ProcessoSimulador simulador({"--atraso", "200"});
    amb.usa_simulador(simulador);
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    for (const char* cic : {"98765432100", "52998224725", "11144477735", "39053344705"}) {
        digita(tela, "dbe_cic", cic);
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
    }
    QString progresso;
    QTimer vigia;
    // F2 returns when the run is over, so Esc has to come from inside it: the timer fires in the
    // events processed while the screen waits for an answer. It must therefore be started before
    // the key is pressed.
    QObject::connect(&vigia, &QTimer::timeout, tela, [&] {
        progresso = filho<QLabel>(tela, "lb_progresso")->text();
        // "2 de 4" is shown while the second item is under way. Esc at that point lets it finish,
        // hence 2 consultations and not 1.
        if (progresso != QLatin1String("2 de 4")) return;
        // Stopped before the key is sent, so Esc is pressed once.
        vigia.stop();
        QTest::keyClick(filho<QWidget>(tela, "dbg_lote"), Qt::Key_Escape);
    });
    vigia.start(5);
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    // Of the two items done, 98765432100 has no occurrence and 52998224725 has one, which gives
    // the tally of 1.
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote interrompida.\n2 de 4 consultas realizadas.\n"
                                                     "1 ocorrência(s) e 0 falha(s)\n"
                                                     "Consulta (F2) continua com as consultas que faltam."));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 2) << "the item under way is finished, the rest not sent";
    EXPECT_EQ(tela->tb_tmplote()[2].resultado, ResultadoItem::NaoConsultado);
    // consultado() is already true for a lot run in part, so it cannot tell whether items are
    // left; the items' own NaoConsultado does.
    EXPECT_TRUE(tela->tb_tmplote().consultado());

    // Run again: only the items not yet consulted go out, and the tally covers the whole lot.
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    // The second run adds 11144477735 and 39053344705, each with an occurrence, to the one from
    // the first run: 3 in all.
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n3 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    // Two from the first run and two from this one: the items already answered are not sent, or
    // paid for, again.
    EXPECT_EQ(amb.conta_consultas(), 4);
    EXPECT_EQ(tela->tb_tmplote()[3].resultado, ResultadoItem::Restricao);
    // With no item left, F2 gives the refusal directly, without the run question.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Este lote já foi consultado."));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
}

// Each item's answer from before the run beside it, the rows whose answer changed marked as they
// are answered, and "Só mudanças" keeping only those; the keys pressed during the run change
// nothing, and the check box is locked with the other inputs while the run goes on. Then a run closed during its call: the screen lives until
// the call is over.
TEST_F(TelaLoteTeste, ResultadoAnteriorMarcaAsMudancasESoMudancasFiltra) {
    ProcessoSimulador simulador({"--atraso", "200"});
    amb.usa_simulador(simulador);
    // Earlier answers for three of the four documents: '1' is shown as "Com registro" and '0' as
    // "Nada consta". The simulator now answers the first without an occurrence and the other two
    // with one, so two answers change and the third stays the same.
    int codigo = 900000;
    for (const auto& [cic, resultado] : {std::pair{"98765432100", "1"}, {"52998224725", "0"}, {"11144477735", "1"}})
        amb.executa("INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA) VALUES (" +
                    std::to_string(++codigo) + ", '2020-01-02', '10:00:00', '" + cic + "', '" + resultado + "', 5)");
    // A row of another product must not count as the earlier answer, even with a later date: the
    // fourth document has to show nothing in either column.
    amb.executa("INSERT INTO CONSULTA (COD_CONSULTA, DATA, HORA, DOCUMENTO, RESULTADO, TIPO_CONSULTA) VALUES "
                "(900100, '2020-01-03', '10:00:00', '39053344705', '0', 1)");   // another product
    // A QPointer, because the screen is deleted before the test ends and the last checks need to
    // see it turn null.
    QPointer<QWidget> tela = abre_lote("5");
    for (const char* cic : {"98765432100", "52998224725", "11144477735", "39053344705"}) {
        digita(tela, "dbe_cic", cic);
        QTest::keyClick(tela, Qt::Key_F1);
        processa_eventos();
    }
    auto* grade = filho<QTableView>(tela, "dbg_lote");
    auto* so_mudancas = filho<QCheckBox>(tela, "cb_so_mudancas");
    EXPECT_EQ(so_mudancas->text(), "Só mudanças");
    // The two comparison columns are the last of the grid, so they are found from the end and not
    // by a fixed index.
    const int anterior = grade->model()->columnCount() - 2, mudanca = anterior + 1;
    EXPECT_EQ(grade->model()->headerData(anterior, Qt::Horizontal).toString(), "Resultado anterior");
    EXPECT_EQ(grade->model()->headerData(mudanca, Qt::Horizontal).toString(), "Mudança");

    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, tela, [&] {
        if (filho<QLabel>(tela, "lb_progresso")->text() != QLatin1String("2 de 4")) return;
        vigia.stop();
        // None of these keys has a box queued: a question, a second run or a new lot started from
        // here would upset the script or the count of consultations.
        for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Return}) QTest::keyClick(tela, k);
        // click() does nothing on a disabled button, so the box found still unchecked after the
        // run shows that it was locked.
        so_mudancas->click();
        processa_eventos();
    });
    vigia.start(5);
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Consulta do lote concluída.\n3 ocorrência(s) e 0 falha(s)"));
    QTest::keyClick(tela, Qt::Key_F2);
    cumprido();
    EXPECT_EQ(amb.conta_consultas(), 8) << "four earlier rows and the run's four";

    const auto texto = [&](int linha, int coluna) { return grade->model()->index(linha, coluna).data().toString(); };
    // Bold is the mark of a changed row, read from the model and so available for hidden rows too.
    const auto negrito = [&](int linha) {
        return grade->model()->index(linha, 0).data(Qt::FontRole).value<QFont>().bold();
    };
    // By row: 98765432100 went from registered to clear, 52998224725 from clear to registered,
    // 11144477735 stayed registered, and 39053344705 has no earlier answer, which is not a change.
    const struct {
        const char* anterior;
        const char* mudanca;
        bool marcada;
    } esperadas[] = {{"Com registro 02/01/2020", "Restrição retirada", true},
                     {"Nada consta 02/01/2020", "Nova restrição", true},
                     {"Com registro 02/01/2020", "", false},
                     {"", "", false}};
    EXPECT_FALSE(so_mudancas->isChecked()) << "locked during the run";
    for (int linha = 0; linha < 4; ++linha) EXPECT_FALSE(grade->isRowHidden(linha)) << linha;
    // With the filter on, rows 0 and 1 stay and rows 2 and 3 are hidden. Their texts are still
    // checked, as hiding a row leaves the model untouched.
    so_mudancas->click();
    ASSERT_TRUE(so_mudancas->isChecked());
    for (int linha = 0; linha < 4; ++linha) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(texto(linha, anterior), esperadas[linha].anterior);
        EXPECT_EQ(texto(linha, mudanca), esperadas[linha].mudanca);
        EXPECT_EQ(negrito(linha), esperadas[linha].marcada);
        EXPECT_EQ(grade->isRowHidden(linha), !esperadas[linha].marcada) << "only the changed rows with Só mudanças";
    }
    // Taking the filter off must bring back the hidden rows.
    so_mudancas->click();
    for (int linha = 0; linha < 4; ++linha) EXPECT_FALSE(grade->isRowHidden(linha)) << linha;

    // A new lot, closed during its call: out of sight at once, freed when the call is over.
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente excluir o lote completamente ?"), true);
    QTest::keyClick(tela, Qt::Key_F3);
    cumprido();
    EXPECT_EQ(grade->model()->rowCount(), 0);
    digita(tela, "dbe_cic", "52998224725");
    QTest::keyClick(tela, Qt::Key_F1);
    processa_eventos();
    bool viva = false;
    // A child of the screen, so the timer goes with it.
    auto* fecha = new QTimer(tela);
    QObject::connect(fecha, &QTimer::timeout, tela, [&] {
        // The waiting panel being visible tells that the call has started; closing before that
        // would test an ordinary close.
        if (!filho<QWidget>(tela, "pa_espera")->isVisibleTo(tela)) return;
        fecha->stop();
        for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Return}) QTest::keyClick(tela, k);
        // close() returns false because the screen refuses to end during its call. viva then
        // records that it was not deleted on the spot, under the code still running in it.
        EXPECT_FALSE(tela->close());
        viva = !tela.isNull();
    });
    fecha->start(5);
    // No closing notice is queued after this question: a run whose screen was closed ends without
    // a box.
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CARTORIAL ?"), true);
    QTest::keyClick(tela, Qt::Key_F2);
    EXPECT_TRUE(viva);
    // Plain event processing may leave a deleteLater() pending, so the deferred deletions are sent
    // explicitly. The 50 turns keep a screen that is not freed from hanging the test.
    for (int i = 0; i < 50 && tela; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa_eventos();
    }
    EXPECT_TRUE(tela.isNull()) << "the screen closes once its call is over";
    cumprido();
}

// The debtors of the demonstration database enter the lot through the dialog, each with its
// exposure.
TEST_F(TelaLoteTeste, CedenteCarregaOsSacadosComAResponsabilidade) {
    const auto pasta_factoring = amb.pasta() / "factoring";
    std::filesystem::create_directories(pasta_factoring);
    const auto resumo = consulta::Cria_demo_factoring(pasta_factoring / "Dados.gdb", QDate::currentDate());
    // Without titles the selection would be empty and the later checks would prove nothing.
    ASSERT_GT(resumo.titulos, 0);
    // Written before the screen is opened, as its cedente button depends on this setting.
    amb.grava_ini("Servidor", "korvexIB", "Sim");
    amb.grava_ini("Servidor", "Endereco_korvexIB", pasta_factoring.string());
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    EXPECT_TRUE(filho<QWidget>(tela, "sb_cedente")->isVisibleTo(tela));
    auto* grade = filho<QTableView>(tela, "dbg_lote");
    EXPECT_EQ(grade->model()->headerData(5, Qt::Horizontal).toString(), "Responsabilidade");

    // Starts at -1 so that a dialog that was not shown fails the check below, just as an empty
    // selection does.
    int carregados = -1;
    // Takes the place of running the dialog modally: the test drives it directly, with a wide
    // period from five years back, and reads how many items it added.
    tela->executa_responsabilidade = [&](consulta::TF_DEFRESPON& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), "Responsabilidade Korvex IB");
        auto* inicial = dialogo.findChild<QDateEdit*>("de_inicial");
        inicial->setDate(QDate::currentDate().addYears(-5));
        dialogo.sb_consultaClick();
        carregados = dialogo.novos();
    };
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    QTest::keyClick(tela, Qt::Key_F6);
    cumprido();
    ASSERT_GT(carregados, 0);
    // The lot was emptied by the new lot question, so its size must equal what the dialog says it
    // added.
    EXPECT_EQ(tela->tb_tmplote().tamanho(), std::size_t(carregados));
    EXPECT_EQ(aba(tela), consulta::Legenda_lote(carregados));
    for (std::size_t n = 0; n < tela->tb_tmplote().tamanho(); ++n) {
        EXPECT_TRUE(tela->tb_tmplote()[n].responsabilidade.has_value()) << n;
        // Loaded items all have order 1, not a running number.
        EXPECT_EQ(tela->tb_tmplote()[n].ordem, 1);
    }
    EXPECT_FALSE(grade->model()->index(0, 5).data().toString().isEmpty()) << "the exposure column shows the sum";
}

// A selection failing part way (a debtor's row cannot be read): the database's error, the dialog
// open, the debtors read before it kept in the lot and shown, the caption left as it was.
TEST_F(TelaLoteTeste, CedenteQueFalhaNoMeioGuardaOsSacadosSemMudarALegenda) {
    const auto pasta_factoring = amb.pasta() / "factoring";
    std::filesystem::create_directories(pasta_factoring);
    consulta::Cria_demo_factoring(pasta_factoring / "Dados.gdb", QDate::currentDate());
    {
        db::Conexao factoring;
        factoring.define_nome((pasta_factoring / "Dados.gdb").string());
        factoring.define_parametros({"user_name=SYSDBA"});
        factoring.conecta();
        auto& t = factoring.transacao();
        // The real column is renamed to free its name for a computed one. The commit puts the
        // rename in force before the next statement uses both names.
        t.executa_direto("ALTER TABLE SACADO ALTER CIC TO CIC_GRAVADO");
        t.commit();
        // Reading CIC now divides by zero for the debtor with the highest code and returns the
        // stored document for the others, so the selection fails after some rows have been read.
        t.executa_direto("ALTER TABLE SACADO ADD CIC COMPUTED BY (CASE WHEN COD_SACADO = "
                         "(SELECT MAX(COD_SACADO) FROM SACADO) THEN CAST(1 / 0 AS VARCHAR(18)) ELSE CIC_GRAVADO END)");
        t.commit();
        factoring.desconecta();
    }
    amb.grava_ini("Servidor", "korvexIB", "Sim");
    amb.grava_ini("Servidor", "Endereco_korvexIB", pasta_factoring.string());
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    bool aberto_depois_da_falha = false;
    tela->executa_responsabilidade = [&](consulta::TF_DEFRESPON& dialogo) {
        dialogo.findChild<QDateEdit*>("de_inicial")->setDate(QDate::currentDate().addYears(-5));
        dialogo.sb_consultaClick();
        // A result other than Accepted shows that the failure did not close the dialog as if the
        // selection had succeeded.
        aberto_depois_da_falha = dialogo.result() != QDialog::Accepted;
    };
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    // The database's own text reaches the user unchanged, line break included.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                                    "-Integer divide by zero.  The code attempted to divide an "
                                                    "integer value by an integer divisor of zero."));
    QTest::keyClick(tela, Qt::Key_F6);
    cumprido();
    EXPECT_TRUE(aberto_depois_da_falha);
    ASSERT_GT(tela->tb_tmplote().tamanho(), 0u) << "debtors read before the failing row stay in the lot";
    // The grid must follow the lot even after the failure, although the caption still shows the
    // empty lot.
    EXPECT_EQ(filho<QTableView>(tela, "dbg_lote")->model()->rowCount(), int(tela->tb_tmplote().tamanho()));
    EXPECT_EQ(aba(tela), "&Lote");
}

// The factoring database cannot be opened: the box, and the screen (and the program) go on.
TEST_F(TelaLoteTeste, CedenteSemBancoDeFactoringAvisaESegue) {
    amb.grava_ini("Servidor", "korvexIB", "Sim");
    // The folder is not created, so opening the database fails.
    amb.grava_ini("Servidor", "Endereco_korvexIB", (amb.pasta() / "nao-existe").string());
    auto* tela = static_cast<TF_CONSULTA3*>(abre_lote("5"));
    tela->executa_responsabilidade = [](consulta::TF_DEFRESPON&) { ADD_FAILURE() << "no dialog without the database"; };
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente iniciar um novo lote ?"), true);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Não foi possível estabelecer conexão com o Korvex IB."));
    QTest::keyClick(tela, Qt::Key_F6);
    cumprido();
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(aba(tela), "&Lote");
}

// F7 writes the grid as it shows to the file the dialog gives: the value a number, the due
// date a date, the documents and cheque fields texts with their zeros.
TEST_F(TelaLoteTeste, ExportaGravaAGradeComoPlanilha) {
    GravadorVelune gravador;
    amb.usa_gravador();
    auto* tela = static_cast<TF_CONSULTA4*>(abre_lote("2"));
    inclui_cheque(tela, "52998224725", "1150,00");
    // A document with a leading zero, which would be lost if the cell were written as a number.
    inclui_cheque(tela, "01234567890", "20,05", DIGITADA_124);
    auto* exporta = tela->findChild<exportacao::ExportaTela*>();
    ASSERT_NE(exporta, nullptr);
    EXPECT_NE(tela->findChild<QPushButton*>("sb_exporta"), nullptr);
    const std::string arquivo = amb.pasta().string() + "/lote.xlsx";
    // Replaces the save dialog; the path returned here is where the sheet is read back from.
    exporta->escolhe_arquivo = [&](QWidget*, const QString&) { return QString::fromStdString(arquivo); };
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Planilha"),
                    exportacao::Texto_planilha_gravada(2, QString::fromStdString(arquivo)));
    QTest::keyClick(tela, Qt::Key_F7);
    processa_eventos();
    cumprido();

    const auto lida = exportacao::teste::Le_xlsx(arquivo);
    auto* grade = filho<QTableView>(tela, "dbg_lote");
    // One header row and two items. An ASSERT, because the cells below are read by position.
    ASSERT_EQ(lida.linhas(), 3);
    // The value column is found by its header while the headers are compared with the grid's, so a
    // new column does not break the test.
    int valor = -1;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        EXPECT_EQ(lida.celula(0, c).valor, grade->model()->headerData(c, Qt::Horizontal).toString());
        if (lida.celula(0, c).valor == QStringLiteral("Valor")) valor = c;
    }
    ASSERT_GE(valor, 0);
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(lida.celula(l + 1, 0).tipo, QStringLiteral("texto"));
        EXPECT_EQ(lida.celula(l + 1, 0).valor, grade->model()->index(l, 0).data().toString());
        EXPECT_EQ(lida.celula(l + 1, valor).tipo, QStringLiteral("numero"));
    }
    // Sorted, so the check does not depend on the order of the rows in the grid. As texts, "1150"
    // comes before "20.05"; the sheet holds plain numbers with a decimal point, not the typed
    // 1150,00 and 20,05.
    QStringList valores{lida.celula(1, valor).valor, lida.celula(2, valor).valor};
    valores.sort();
    EXPECT_EQ(valores, (QStringList{"1150", "20.05"}));
}
