// The cheque consultation screen driven by its controls: CMC-7 lines read and typed, the C3
// digit, values in centavos, the due date and the parametrised product choice.
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"
#include "bureau/tests/apoio/ApoioBureau.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "consulta/telas/TF_CONSULTA2.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <functional>

using nucleo::Produto_por_codigo;
using nucleo::EntradaConsulta;
using nucleo::Entrada_produto;
using nucleo::Entrada_parametrizada;
using consulta::TF_CONSULTA2;

using quiral::TipoCaixa;
using quiral::bureau::teste::GravadorVelune;
using simulador::teste::ProcessoSimulador;

namespace {

// Thirty digits in groups of 8, 10 and 12: 34100011, 0180001235 and 600123456782. The tests expect
// bank 341 and agency 0001 from the first, comp 018 and number 000123 from the second, account
// 12345678 from the third. Changing a digit here means changing those expectations and
// slots_cheque as well.
const char* const DIGITADA = "341000110180001235600123456782";   // digits only: the mask adds the dots
// The cheque of DIGITADA with the four delimiters a reading carries, 34 characters in all. Keep
// the two in step, because both entry modes are checked against the same bank, number and account.
const char* const LEITORA = "<34100011<0180001235>600123456782:";

// GoogleTest builds a new fixture object for each test, so amb and roteiro start afresh every
// time. Members are destroyed in reverse order, so roteiro goes before amb.
class TelaConsulta2Teste : public ::testing::Test {
protected:
    AmbienteConsulta amb;
    quiral::RoteiroInstalado roteiro;

    QLineEdit* edit(QWidget* tela, const char* nome) { return filho<QLineEdit>(tela, nome); }
    // Types and leaves the edit, then pumps the event queue. Storing the value and moving the
    // focus follow from leaving the edit, so a check made right after this call sees their
    // outcome.
    void digita(QWidget* tela, const char* nome, const QString& texto) {
        digita_e_sai(tela, nome, texto);
        processa_eventos();
    }
    // A cheque typed in full: line, value, and the due date left to its default.
    void preenche(QWidget* tela, const QString& valor) {
        // The line comes first because an accepted one fills the bank, number and account edits
        // and passes the focus on to dbe_valor.
        digita(tela, "dbe_cmc7_digitado", DIGITADA);
        digita(tela, "dbe_valor", valor);
        // Leaving the due date untouched makes the screen put today's date in it, which is the
        // date slots_cheque expects.
        sai(edit(tela, "dbe_dt_vencimento"));
        processa_eventos();
    }
    // The expected question has to be queued before F1: keyClick delivers the key synchronously,
    // so the box is asked and answered inside that call. cumprido() then fails the test if the
    // question did not come up, and pendentes() names what was still awaited.
    void consulta(QWidget* tela, const QString& legenda) {
        roteiro->espera_pergunta("Deseja realmente consultar " + legenda + " ?", true);
        QTest::keyClick(tela, Qt::Key_F1);
        EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    }
};

// Builds the 30 arguments a consultation should hand to the library, indexed from zero; whatever
// is not assigned must arrive as an empty string. The cheque part matches DIGITADA with today as
// the due date, so it suits entries made through preenche.
std::vector<std::string> slots_cheque(const std::string& produto, const std::string& rotulo,
                                      const std::string& centavos, bool com_cheque) {
    std::vector<std::string> s(30);
    s[0] = "A", s[1] = "HTML", s[3] = "127.0.0.1", s[4] = "8085", s[5] = produto, s[6] = rotulo;
    s[27] = "0", s[28] = "11001", s[29] = "segredo";
    // A product sent without the cheque has "1" at index 17, where the value would go, and leaves
    // indexes 10 to 16 and 18 empty. The centavos argument is ignored on this path.
    if (!com_cheque) {
        s[17] = "1";
        return s;
    }
    // Index 14 joins the cheque number and its C3 digit: 000123 followed by 6 gives 0001236.
    s[10] = "018", s[11] = "341", s[12] = "0001", s[13] = "12345678", s[14] = "0001236";
    s[16] = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
    s[17] = centavos, s[18] = "S";
    return s;
}

}  // namespace

TEST_F(TelaConsulta2Teste, LinhaDigitadaNoSimuladorGuardaOCheque) {
    ProcessoSimulador simulador;
    amb.usa_simulador(simulador);
    QWidget* tela = amb.abre_produto("2");
    EXPECT_EQ(filho<QLabel>(tela, "lb_codigo")->text(), "CMC7 (Digitado)");
    // isVisibleTo(tela) tells whether the edit would show if the screen did, so the check doesn't
    // depend on the window being on display.
    EXPECT_FALSE(edit(tela, "dbe_codigo")->isVisibleTo(tela));
    digita(tela, "dbe_cmc7_digitado", DIGITADA);
    EXPECT_EQ(QApplication::focusWidget(), edit(tela, "dbe_valor"));
    EXPECT_EQ(edit(tela, "dbe_banco")->text(), "341");
    EXPECT_EQ(edit(tela, "dbe_digito")->text(), "6");
    digita(tela, "dbe_valor", "150,00");
    EXPECT_EQ(edit(tela, "dbe_valor")->text(), "150,00");
    sai(edit(tela, "dbe_dt_vencimento"));
    processa_eventos();
    EXPECT_EQ(edit(tela, "dbe_dt_vencimento")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    digita(tela, "dbe_cic", "52998224725");
    consulta(tela, "CH + CONFIRMEI");

    EXPECT_TRUE(filho<QTextBrowser>(tela, "wb_resultado")->toPlainText().contains("Usuário: MARIA OPERADORA"));
    ASSERT_EQ(amb.conta_consultas(), 1);
    const int c = amb.ultimo_codigo();
    EXPECT_EQ(amb.coluna(c, "TIPO_CONSULTA"), "2");
    // A typed line is journaled as its three groups with CMC7 left empty.
    // LinhaDaLeitoraETrocaDeModo checks the reverse for a line that was read.
    EXPECT_EQ(amb.coluna(c, "CMC7"), "");
    EXPECT_EQ(amb.coluna(c, "GRUPO1"), "34100011");
    EXPECT_EQ(amb.coluna(c, "GRUPO2"), "0180001235");
    EXPECT_EQ(amb.coluna(c, "GRUPO3"), "600123456782");
    EXPECT_EQ(amb.coluna(c, "NUMERO"), "000123");
    EXPECT_EQ(amb.coluna(c, "DV"), "6");
    EXPECT_EQ(amb.coluna(c, "CONTA_CORRENTE"), "12345678");
    // Values are journaled in centavos without a separator: 150,00 becomes 15000.
    EXPECT_EQ(amb.coluna(c, "VALOR"), "15000");
    EXPECT_EQ(amb.coluna(c, "DT_VENCIMENTO"), QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    EXPECT_EQ(amb.coluna(c, "DOCUMENTO"), "52998224725");
    // RESULTADO_HTML holds the path of the saved page rather than its contents, so the file itself
    // must be there.
    EXPECT_TRUE(std::filesystem::exists(amb.coluna(c, "RESULTADO_HTML")));
}

TEST_F(TelaConsulta2Teste, LinhaDaLeitoraETrocaDeModo) {
    amb.define_param("UTILIZA_LEITORA", "T");
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("3");
    EXPECT_EQ(filho<QLabel>(tela, "lb_codigo")->text(), "CMC7 (Leitura)");
    // In reading mode the typed-line edit is taken out of the Tab order, and the double click
    // further down puts it back.
    EXPECT_EQ(edit(tela, "dbe_cmc7_digitado")->focusPolicy() & Qt::TabFocus, 0);

    // The reading below differs from LEITORA in its last digit alone, 3 instead of 2. Groups 1 and
    // 2 therefore still hold and the message has to name group 3.
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Atenção"), QStringLiteral("Código CMC7 inválido. Erro no grupo 3"));
    digita(tela, "dbe_codigo", "<34100011<0180001235>600123456783:");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    // A refused reading clears its edit and keeps the focus there, ready for another pass, and
    // none of it may reach the bank edit.
    EXPECT_EQ(edit(tela, "dbe_codigo")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), edit(tela, "dbe_codigo"));
    EXPECT_EQ(edit(tela, "dbe_banco")->text(), "");

    digita(tela, "dbe_codigo", LEITORA);
    EXPECT_EQ(QApplication::focusWidget(), edit(tela, "dbe_valor"));
    EXPECT_EQ(edit(tela, "dbe_comp")->text(), "018");
    EXPECT_EQ(edit(tela, "dbe_agencia")->text(), "0001");
    EXPECT_EQ(edit(tela, "dbe_numero")->text(), "000123");
    EXPECT_EQ(edit(tela, "dbe_conta_corrente")->text(), "12345678");

    // Double-clicking the label switches the entry mode and keeps what was entered.
    QTest::mouseDClick(filho<QLabel>(tela, "lb_codigo"), Qt::LeftButton);
    EXPECT_EQ(filho<QLabel>(tela, "lb_codigo")->text(), "CMC7 (Digitado)");
    EXPECT_FALSE(edit(tela, "dbe_codigo")->isVisibleTo(tela));
    EXPECT_NE(edit(tela, "dbe_cmc7_digitado")->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(edit(tela, "dbe_codigo")->text(), LEITORA);
    EXPECT_EQ(edit(tela, "dbe_banco")->text(), "341");
    // Back to reading mode before consulting, because the mode in force decides how the line is
    // journaled: whole in CMC7 here, with GRUPO1 empty.
    QTest::mouseDClick(filho<QLabel>(tela, "lb_codigo"), Qt::LeftButton);
    EXPECT_TRUE(edit(tela, "dbe_codigo")->isVisibleTo(tela));

    digita(tela, "dbe_valor", "10,00");
    consulta(tela, "CH + FINANCEIRA");
    ASSERT_EQ(amb.conta_consultas(), 1);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "CMC7"), LEITORA);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "GRUPO1"), "");
    EXPECT_EQ(gravador.chamadas().back().argumentos[18], "S");
}

TEST_F(TelaConsulta2Teste, DigitoC3NaoConfereFocaOCampoAlterado) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("2");
    // With no number entered yet there is nothing to compare the digit with, so 5 is taken without
    // a box.
    digita(tela, "dbe_digito", "5");
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Digito C3 não confere."));
    // Entering the number completes the pair and sets off the check. The cheque used elsewhere
    // here pairs 000123 with 6, so 5 fails. The focus returns to the number, the edit changed
    // last, and the record's NUMERO stays empty.
    digita(tela, "dbe_numero", "000123");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), edit(tela, "dbe_numero"));
    EXPECT_EQ(static_cast<TF_CONSULTA2*>(tela)->tb_tmpconsulta().NUMERO, "");
}

TEST_F(TelaConsulta2Teste, ParametrizadaEscolhePeloValor) {
    GravadorVelune gravador;
    amb.usa_gravador();
    amb.define_param("CONSULTA_PARAMETRIZADA", "T");
    struct Caso { const char* limites; const char* valor; const char* produto; const char* rotulo; bool com_cheque; std::string centavos; };
    // Both limits are inclusive: 100,00 still goes to product 1 and 100,01 to product 2; 500,00
    // stays with 2 and 500,01 goes to 3. With both limits NULL, even 0,29 ends at product 3.
    const Caso casos[] = {
        {"100.00/500.00", "100,00", "1", "CCF Bacen", false, ""},
        {"100.00/500.00", "100,01", "2", "CH + CONFIRMEI", true, "10001"},
        {"100.00/500.00", "500,00", "2", "CH + CONFIRMEI", true, "50000"},
        {"100.00/500.00", "500,01", "3", "CH + FINANCEIRA", true, "50001"},
        {"NULL/NULL", "0,29", "3", "CH + FINANCEIRA", true, "29"},
    };
    for (const auto& c : casos) {
        // The two halves go into the SQL unquoted, so NULL becomes a real null and the amounts
        // need a decimal point, unlike the comma in the typed value.
        const QStringList l = QString(c.limites).split('/');
        amb.executa("UPDATE PARAM SET VR_LIMITE_BACEN = " + l[0].toStdString() +
                    ", VR_LIMITE_CONFIRMEI = " + l[1].toStdString());
        // Whichever entry opened the window: the parametrised one and product 3 alike.
        for (const EntradaConsulta& entrada : {Entrada_parametrizada(false), Entrada_produto(*Produto_por_codigo("3"), false)}) {
            QWidget* tela = amb.abre(entrada);
            preenche(tela, c.valor);
            // The question names the entry that opened the window, not the product the value
            // selects. The title is trimmed for the question, while the window title is compared
            // whole below.
            consulta(tela, QString::fromStdString(entrada.titulo_janela).trimmed());
            // The recorder keeps the calls of all the earlier rounds, so the one just made is the
            // last.
            const auto chamada = gravador.chamadas().back();
            EXPECT_EQ(em_utf8(chamada.argumentos), slots_cheque(c.produto, c.rotulo, c.centavos, c.com_cheque))
                << c.valor << " " << entrada.titulo_janela;
            // The journal records the product that was chosen, even when the window was opened for
            // product 3.
            EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "TIPO_CONSULTA"), c.produto);
            // A CCF Bacen chosen by value still keeps the cheque in the journal.
            EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "BANCO"), "341");
            EXPECT_EQ(tela->windowTitle(), QString::fromStdString(entrada.titulo_janela));
        }
    }
}

// CONSULTA_PARAMETRIZADA isn't switched on here, so the value doesn't pick the product: all three
// amounts go out as product 2 under the label PARAMETRIZADA.
TEST_F(TelaConsulta2Teste, ValoresEmCentavosComParametroDesligado) {
    GravadorVelune gravador;
    amb.usa_gravador();
    // 0,29 guards the conversion to centavos: 0.29 * 100 in doubles falls just under 29, and
    // truncating it would send 28. 1.234,50 checks that the thousands dot is dropped, giving
    // 123450. The first entry spells out std::pair to give the list its element type.
    for (auto [valor, centavos] : {std::pair{"0,29", "29"}, {"1234,57", "123457"}, {"1.234,50", "123450"}}) {
        QWidget* tela = amb.abre(Entrada_parametrizada(false));
        preenche(tela, valor);
        consulta(tela, "PARAMETRIZADA");
        EXPECT_EQ(em_utf8(gravador.chamadas().back().argumentos), slots_cheque("2", "PARAMETRIZADA", centavos, true));
    }
}

TEST_F(TelaConsulta2Teste, VencimentoAnteriorAHojeRecusadoEEnterNoTelefone) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("2");
    preenche(tela, "10,00");
    // Yesterday's date is accepted when the edit is left, with no box expected. The refusal comes
    // at F1, ahead of the question.
    digita(tela, "dbe_dt_vencimento", QDate::currentDate().addDays(-1).toString("ddMMyyyy"));
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("O vencimento do cheque não pode ser inferior a data corrente."));
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), edit(tela, "dbe_dt_vencimento"));

    digita(tela, "dbe_dt_vencimento", QDate::currentDate().addDays(30).toString("ddMMyyyy"));
    digita(tela, "dbe_cic", "52998224725");
    // Enter on the phone edit consults once every cheque edit and the document show text.
    auto* telefone = edit(tela, "dbe_telefone");
    telefone->setFocus();
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente consultar CH + CONFIRMEI ?"), true);
    QTest::keyClick(telefone, Qt::Key_Return);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    // A single call shows that the refused F1 sent nothing.
    ASSERT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_EQ(gravador.chamadas()[0].argumentos[16], QDate::currentDate().addDays(30).toString("dd/MM/yyyy").toStdString());
}

// A masked edit reached by Enter, right after the edit left was stored, takes what is typed: a
// post-dated cheque goes out and into the journal with its own date, not today's.
TEST_F(TelaConsulta2Teste, VencimentoAlcancadoPorEnterRecebeOQueSeDigita) {
    GravadorVelune gravador;
    amb.usa_gravador();
    QWidget* tela = amb.abre_produto("2");
    digita(tela, "dbe_cmc7_digitado", DIGITADA);
    auto* valor = edit(tela, "dbe_valor");
    // keyClicks sends keys to the widget it is given, focused or not. Without this assertion the
    // test could type into an edit the user would not have reached.
    ASSERT_EQ(QApplication::focusWidget(), valor);
    QTest::keyClicks(valor, "150,00");
    QTest::keyClick(valor, Qt::Key_Return);
    processa_eventos();   // the value is stored before the next key, as when a person types
    auto* vencimento = edit(tela, "dbe_dt_vencimento");
    ASSERT_EQ(QApplication::focusWidget(), vencimento);
    // A post-dated cheque: the last day of next year, within the five years a due date may be ahead.
    const QDate dia(amb.relogio.hoje().year() + 1, 12, 31);
    const std::string texto = dia.toString("dd/MM/yyyy").toStdString();
    // Only the digits are typed and the mask supplies the slashes. Had the cursor not been at the
    // start of the mask, the text compared next would come out wrong.
    QTest::keyClicks(vencimento, dia.toString("ddMMyyyy"));
    EXPECT_EQ(vencimento->text().toStdString(), texto);
    QTest::keyClick(vencimento, Qt::Key_Return);
    processa_eventos();
    EXPECT_EQ(static_cast<TF_CONSULTA2*>(tela)->tb_tmpconsulta().DT_VENCIMENTO, dia);

    consulta(tela, "CH + CONFIRMEI");
    ASSERT_EQ(gravador.chamadas().size(), 1u);
    EXPECT_EQ(gravador.chamadas()[0].argumentos[16], texto);
    ASSERT_EQ(amb.conta_consultas(), 1);
    EXPECT_EQ(amb.coluna(amb.ultimo_codigo(), "DT_VENCIMENTO"), texto);
}

// However the focus reaches a masked edit, typing fills it from its start: back by Shift+Tab
// into the typed line, or put back on a due date that was refused (holding what was typed).
TEST_F(TelaConsulta2Teste, CampoComMascaraRecebeOQueSeDigita) {
    using C = consulta::CampoEntrada;
    // chega brings the focus to caixa by the route under test. campo then names the record field
    // in which the typed text must end up.
    struct Caso {
        const char* caixa;
        C campo;
        std::function<void(QWidget*)> chega;
        QString digitado, mostrado;
    };
    GravadorVelune gravador;
    amb.usa_gravador();
    const QString ontem = QDate::currentDate().addDays(-1).toString("ddMMyyyy");
    // No consultation follows in either case, so the date in 2099 only has to reach the record.
    const Caso casos[] = {
        {"dbe_cmc7_digitado", C::CMC7_DIGITADO,
         [this](QWidget* tela) {
             auto* comp = edit(tela, "dbe_comp");
             comp->setFocus();
             QTest::keyClicks(comp, "018");
             QTest::keyClick(comp, Qt::Key_Backtab, Qt::ShiftModifier);
         },
         DIGITADA, "34100011.0180001235.600123456782"},
        {"dbe_dt_vencimento", C::DT_VENCIMENTO,
         [this, ontem](QWidget* tela) {
             preenche(tela, "10,00");
             digita(tela, "dbe_dt_vencimento", ontem);
             // The focus is moved away first, so that the refusal at F1 has to bring it back to
             // the due date, which still holds yesterday.
             edit(tela, "dbe_cic")->setFocus();
             roteiro->espera(TipoCaixa::Erro,
                             QStringLiteral("O vencimento do cheque não pode ser inferior a data corrente."));
             QTest::keyClick(tela, Qt::Key_F1);
             EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
         },
         "31122099", "31/12/2099"},
    };
    for (const auto& c : casos) {
        QWidget* tela = amb.abre_produto("2");
        c.chega(tela);
        processa_eventos();
        auto* caixa = edit(tela, c.caixa);
        ASSERT_EQ(QApplication::focusWidget(), caixa) << c.caixa;
        QTest::keyClicks(caixa, c.digitado);
        EXPECT_EQ(caixa->text().toStdString(), c.mostrado.toStdString()) << c.caixa;
        QTest::keyClick(caixa, Qt::Key_Return);
        processa_eventos();
        // Enter leaves the edit and stores it. The record's text must match what is shown, the
        // mask's dots or slashes included.
        EXPECT_EQ(static_cast<TF_CONSULTA2*>(tela)->tb_tmpconsulta().texto(c.campo).toStdString(), c.mostrado.toStdString())
            << c.caixa;
    }
}

// A bad pass of the reader empties its edit for the next pass; leaving it then is no emptied
// line, so the cheque typed by hand stays.
TEST_F(TelaConsulta2Teste, LeituraInvalidaMantemOChequeDigitado) {
    amb.define_param("UTILIZA_LEITORA", "T");
    QWidget* tela = amb.abre_produto("2");
    using C = consulta::CampoEntrada;
    const std::tuple<const char*, C, QString> cheque[] = {
        {"dbe_comp", C::COMP, "018"}, {"dbe_banco", C::BANCO, "341"}, {"dbe_agencia", C::AGENCIA, "0001"},
        {"dbe_conta_corrente", C::CONTA_CORRENTE, "12345678"}, {"dbe_numero", C::NUMERO, "000123"},
        {"dbe_digito", C::DIGITO, "6"}};
    // The number is entered before its C3 digit, and 6 is the right one for 000123, so no box
    // comes up along the way.
    for (const auto& [nome, campo, texto] : cheque) digita(tela, nome, texto);

    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Atenção"), QStringLiteral("Código CMC7 inválido. Erro no grupo 3"));
    digita(tela, "dbe_codigo", "<34100011<0180001235>600123456783:");
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    auto* leitora = edit(tela, "dbe_codigo");
    EXPECT_EQ(leitora->text().toStdString(), "");
    ASSERT_EQ(QApplication::focusWidget(), leitora);
    // Tab leaves the reader edit while it is empty, the moment at which the typed cheque could be
    // wiped. Both the edits and the record are compared afterwards.
    QTest::keyClick(leitora, Qt::Key_Tab);
    processa_eventos();

    const auto& tb = static_cast<TF_CONSULTA2*>(tela)->tb_tmpconsulta();
    for (const auto& [nome, campo, texto] : cheque) {
        EXPECT_EQ(edit(tela, nome)->text().toStdString(), texto.toStdString()) << nome;
        EXPECT_EQ(tb.texto(campo).toStdString(), texto.toStdString()) << nome;
    }
    EXPECT_EQ(tb.UTILIZA_CMC7.toStdString(), "N");
}

TEST_F(TelaConsulta2Teste, NumeroEC3SobUmSoRotulo) {
    QWidget* tela = amb.abre_produto("2");
    processa_eventos();
    // findChild is called directly because null is the expected answer here.
    EXPECT_EQ(tela->findChild<QLabel*>("lb_digito"), nullptr);
    auto* rotulo = filho<QLabel>(tela, "lb_numero");
    auto* numero = edit(tela, "dbe_numero");
    auto* digito = edit(tela, "dbe_digito");
    EXPECT_EQ(rotulo->text().toStdString(), "N.Cheque");
    // A widget's own position is relative to its parent, so the rectangles are mapped to the
    // screen's coordinates before being compared.
    const auto em_tela = [tela](QWidget* w) { return QRect(w->mapTo(tela, QPoint()), w->size()); };
    const QRect r = em_tela(rotulo), n = em_tela(numero), d = em_tela(digito);
    EXPECT_EQ(n.top(), d.top());
    // QRect's right() and bottom() give the last pixel inside the rectangle, so a strict
    // comparison is enough to rule out overlap.
    EXPECT_GT(d.left(), n.right());
    EXPECT_GT(n.top(), r.bottom());
    EXPECT_GE(n.left(), r.left());
    EXPECT_LE(d.right(), r.right());

    // The number, then its C3, by Tab and by Enter alike.
    for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return}) {
        numero->setFocus();
        QTest::keyClick(numero, tecla);
        EXPECT_EQ(QApplication::focusWidget(), digito) << tecla;
    }
}
