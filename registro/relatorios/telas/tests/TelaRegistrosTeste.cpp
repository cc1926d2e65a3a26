// The registration reports' selection screens driven by their controls against a real
// database: captions and defaults of both, the period box, the document check, and F1
// building the report of the chosen type (the preview is a seam, so the laid-out document is
// read instead of a modal window).
#include "registro/relatorios/telas/TelaRegistros.h"
#include "registro/relatorios/tests/apoio/RegistrosGravados.h"

#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <optional>

using registro::TelaRegistros;
using relatorios::DocumentoPosto;
using relatorios::TipoBanda;

namespace {

// Each test gets its own database with the sample registrations and opens screens through abre. A
// report built by the screen lands in visto, which the textos and documentos helpers then read.
class TelaRegistrosTeste : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        dm = std::make_unique<nucleo::TDM_global>(amb.pasta().string());
        amb.conecta(dm->IB_sorvaneconsulta);
        amb.define_param("NOME_FANTASIA", "LOJA TESTE");
        for (const auto& r : registro::teste::registros_exemplo()) registro::teste::grava_registro(amb.transacao(), r);
    }
    // The screen goes before the members do, because it holds references to dm and relogio. If
    // closing has already freed it, the pointer is null and the delete does nothing.
    void TearDown() override { delete tela.data(); }

    // What the main window does for the menu entry: create through the registry and show.
    TelaRegistros* abre(const char* instancia) {
        // Lets a test open several screens in a loop; on the first call the pointer is null.
        delete tela.data();
        // An earlier screen's report must not pass for one built by this screen.
        visto.reset();
        const auto* fabrica = nucleo::RegistroTelas::procura(instancia);
        if (!fabrica) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded here and the null result stops the test at its own ASSERT_TRUE(abre(...)).
            ADD_FAILURE() << instancia << " is not registered";
            return nullptr;
        }
        EXPECT_EQ(fabrica->exibicao, nucleo::ExibicaoTela::Filha);
        tela = qobject_cast<TelaRegistros*>(fabrica->cria({*dm, nullptr, relogio, nullptr, {}, {}}, nullptr));
        if (!tela) {
            ADD_FAILURE() << instancia << " is not a registration report screen";
            return nullptr;
        }
        // Has to be replaced before any F1 or click on "Visualiza", or the default preview would
        // open and wait to be closed.
        tela->visualiza = [this](const DocumentoPosto& d) { visto = d; };
        tela->show();
        // QApplication::focusWidget() gives null while no window of the application is active, and
        // the focus checks below depend on it.
        QApplication::setActiveWindow(tela);
        processa_eventos();
        return tela;
    }
    template <typename T = QWidget>
    T* w(const char* nome) { return filho<T>(tela, nome); }
    void clica(const char* nome) {
        // A check box or radio button reacts only over its indicator and caption. The point near
        // the left corner falls there even when the layout stretches the control and leaves its
        // centre blank.
        QTest::mouseClick(w(nome), Qt::LeftButton, {}, QPoint(4, 4));
        processa_eventos();
    }
    void tecla(const char* foco, Qt::Key k) {
        w(foco)->setFocus();
        QTest::keyClick(w(foco), k);
        processa_eventos();
    }
    // Gathers the summaries of one band type over all pages, in page order, so the list also shows
    // how many such bands were laid out. Callers must first assert visto, since it is dereferenced
    // unchecked.
    QStringList textos(TipoBanda tipo) const {
        QStringList saida;
        for (const auto& p : visto->paginas)
            for (const auto& b : p.bandas)
                if (b.tipo == tipo) saida << b.resumo();
        return saida;
    }
    QStringList documentos() const {
        QStringList saida;
        for (const auto& p : visto->paginas)
            for (const auto& b : p.bandas)
                if (b.tipo == TipoBanda::detalhe) saida << b.elementos[0].texto;
        return saida;
    }

    // Declared before dm, and so destroyed after it: the connection opened in SetUp uses this
    // environment's database.
    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    // Gives both the date boxes' starting value and the time printed in the page footer.
    quiral::RelogioFixo relogio{QDate(2027, 3, 31), QTime(16, 45, 12)};
    std::unique_ptr<nucleo::TDM_global> dm;
    // Becomes null by itself when the widget is destroyed, which is how the closing test sees that
    // the screen was freed.
    QPointer<TelaRegistros> tela;
    std::optional<DocumentoPosto> visto;
};

}  // namespace

TEST_F(TelaRegistrosTeste, TextosValoresIniciaisEPeriodo) {
    const struct {
        const char* instancia;
        const char* titulo;
        const char* periodo;
        const char* ordem;
    } telas[] = {
        {"F_DEFINCLUSAO", "Registro de Inclusão", "&Denúncia", "Data da denúncia"},
        {"F_DEFEXCLUSAO", "Registro de Exclusão", "&Exclusão", "Data da exclusão"},
    };
    for (const auto& t : telas) {
        ASSERT_TRUE(abre(t.instancia));
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(t.titulo));
        EXPECT_EQ(w<QCheckBox>("cb_periodo")->text(), QString::fromUtf8(t.periodo));
        EXPECT_EQ(w<QRadioButton>("rb_data")->text(), QString::fromUtf8(t.ordem));
        EXPECT_EQ(w<QGroupBox>("rg_tipo")->title(), "&Tipo");
        EXPECT_EQ(w<QLabel>("lb_cic")->text(), "&CPF / CNPJ");
        EXPECT_EQ(w<QGroupBox>("rg_ordem")->title(), "&Ordem");
        EXPECT_EQ(w<QRadioButton>("rb_cpf_cnpj")->text(), "CPF / CNPJ");
        EXPECT_EQ(w<QAbstractButton>("sb_saida")->toolTip(), "Retorna");
        EXPECT_TRUE(w<QRadioButton>("rb_cheque")->isChecked());
        EXPECT_TRUE(w<QRadioButton>("rb_data")->isChecked());
        EXPECT_TRUE(w<QLineEdit>("ed_cic")->text().isEmpty());
        EXPECT_FALSE(w<QCheckBox>("cb_periodo")->isChecked());
        for (const char* data : {"dtp_inicio", "dtp_final"}) {
            EXPECT_EQ(w<QDateEdit>(data)->date(), QDate(2027, 3, 31)) << data;
            EXPECT_FALSE(w(data)->isEnabled()) << data;
        }
        // Ticking and then unticking shows that the dates follow the state of the box both ways,
        // not just its first change.
        clica("cb_periodo");
        for (const char* data : {"dtp_inicio", "dtp_final"}) EXPECT_TRUE(w(data)->isEnabled()) << data;
        clica("cb_periodo");
        for (const char* data : {"dtp_inicio", "dtp_final"}) EXPECT_FALSE(w(data)->isEnabled()) << data;
    }
}

TEST_F(TelaRegistrosTeste, DocumentoInvalidoRecusado) {
    ASSERT_TRUE(abre("F_DEFINCLUSAO"));
    // Leaving the box refuses and puts the focus back.
    roteiro->espera(quiral::TipoCaixa::Erro, "Documento inválido.");
    // The check digits of 111444777 are 3 and 5: the weighted sums are 162 (remainder 8, 11 - 8 =
    // 3) and 204 (remainder 6, 11 - 6 = 5). Ending in 36 instead of 35 makes only the last digit
    // wrong.
    digita_e_sai(tela, "ed_cic", "11144477736");
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w("ed_cic"));
    // F1 checks it again and builds nothing.
    roteiro->espera(quiral::TipoCaixa::Erro, "Documento inválido.");
    QTest::keyClick(w("ed_cic"), Qt::Key_F1);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_FALSE(visto) << "no report for an invalid document";

    // Clicking "Visualiza" also leaves the box: still one refusal, not one per way out.
    roteiro->espera(quiral::TipoCaixa::Erro, "Documento inválido.");
    QTest::mouseClick(w("sb_visualiza"), Qt::LeftButton, {}, QPoint(4, 4));
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    // One box each for leaving the field, F1 and the click. If the click were refused both by the
    // focus change and by the button, there would be a fourth.
    EXPECT_EQ(roteiro->caixas().size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), w("ed_cic"));
    EXPECT_FALSE(visto);

    // A CPF pasted with its punctuation is taken as its digits; a blank box means every document.
    w<QLineEdit>("ed_cic")->clear();
    // Typed key by key because Confirma_cic ignores a box that is not marked as modified, as it
    // would be after setText.
    QTest::keyClicks(w("ed_cic"), "111.444.777-35");
    QTest::keyClick(w("ed_cic"), Qt::Key_F1);
    processa_eventos();
    ASSERT_TRUE(visto);
    EXPECT_EQ(documentos(), QStringList{"11144477735"});
    EXPECT_TRUE(textos(TipoBanda::cabecalho_pagina).value(0).endsWith("| 11144477735"));
    w<QLineEdit>("ed_cic")->clear();
    QTest::keyClicks(w("ed_cic"), "  ");
    // Without this the report of the previous F1 would satisfy the assertion below.
    visto.reset();
    QTest::keyClick(w("ed_cic"), Qt::Key_F1);
    processa_eventos();
    ASSERT_TRUE(visto);
    // All three active cheque registrations of the sample, against one when the document was
    // given.
    EXPECT_EQ(documentos().size(), 3);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}

TEST_F(TelaRegistrosTeste, F1MontaORelatorioDoTipoEscolhido) {
    // Written before the screens are opened; "Letter" must come out as Papel::Carta in every case
    // below.
    amb.grava_ini("Pagina", "Tamanho_papel", "Letter");
    // The first case is in complaint date order (05/03, 10/03, 20/03), which differs from document
    // order; the second is sorted by document. The last is empty because the sample's cancelled
    // PEFIN debt was excluded on 18/03/2027, two days after the period ends.
    const struct {
        const char* instancia;
        const char* tipo;     // radio clicked
        bool periodo;         // 01/03/2027 to 16/03/2027
        bool por_cic;
        const char* titulo;
        QStringList documentos;
    } casos[] = {
        {"F_DEFINCLUSAO", "rb_cheque", false, false, "Registro de Inclusão [Cheque]",
         {"52998224725", "11144477735", "11222333000181"}},
        {"F_DEFINCLUSAO", "rb_pefin", false, true, "Registro de Inclusão [PEFIN]", {"11144477735", "33344455560"}},
        {"F_DEFEXCLUSAO", "rb_cheque", true, false, "Registro de Exclusão [Cheque]", {"11144477735", "22233344405"}},
        {"F_DEFEXCLUSAO", "rb_pefin", true, false, "Registro de Exclusão [PEFIN]", {}},
    };
    for (const auto& c : casos) {
        const std::string nome = std::string(c.instancia) + " " + c.tipo;
        ASSERT_TRUE(abre(c.instancia));
        clica(c.tipo);
        if (c.periodo) {
            clica("cb_periodo");
            w<QDateEdit>("dtp_inicio")->setDate(QDate(2027, 3, 1));
            w<QDateEdit>("dtp_final")->setDate(QDate(2027, 3, 16));
        }
        if (c.por_cic) clica("rb_cpf_cnpj");
        // Enter walks on from the type to the next control.
        tecla(c.tipo, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w(c.tipo)) << nome;
        // Sent to whichever control Enter moved to, so the shortcut is shown to work away from the
        // document box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        processa_eventos();
        ASSERT_TRUE(visto) << nome;
        EXPECT_EQ(visto->titulo, QString::fromUtf8(c.titulo)) << nome;
        EXPECT_EQ(visto->papel, relatorios::Papel::Carta) << nome;
        EXPECT_EQ(documentos(), c.documentos) << nome;
        const QString periodo = c.periodo ? "01/03/2027 à 16/03/2027" : "";
        // Comparing the whole list also fixes the page count at one, even for the case without
        // registrations. The last field is empty because no document was typed.
        EXPECT_EQ(textos(TipoBanda::cabecalho_pagina),
                  QStringList{"LOJA TESTE | " + QString::fromUtf8(c.titulo) + " | " + periodo + " | "})
            << nome;
        EXPECT_EQ(textos(TipoBanda::rodape_pagina), QStringList{"SISTEMA GESTOR DE CRÉDITO | 31/03/2027 16:45:12 | Página 1"});
    }
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}

TEST_F(TelaRegistrosTeste, SaidaPorF2OuEscFechaAJanelaFilha) {
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_Escape}) {
        QMdiArea mdi;
        ASSERT_TRUE(abre("F_DEFEXCLUSAO"));
        // The subwindow takes the screen over as its child, so closing it destroys both.
        QMdiSubWindow* janela = mdi.addSubWindow(tela);
        mdi.show();
        janela->show();
        tela->activateWindow();
        processa_eventos();
        tecla("ed_cic", k);
        // Must hold before the next turn of the loop, where abre deletes whatever tela still
        // points to.
        EXPECT_TRUE(tela.isNull()) << "freed on close, key " << k;
        EXPECT_TRUE(mdi.subWindowList().isEmpty()) << k;
    }
}
