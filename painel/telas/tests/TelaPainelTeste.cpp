// The consultation panel on a real journal: opened from the main menu only with its right, the
// default period from the session's clock, and the figures shown again when the period or the
// number of logins changes.
#include "painel/telas/TF_PAINEL.h"
#include "painel/telas/WidgetGrafico.h"

#include "launcher/ResumoConsultas.h"
#include "relatorios/tests/apoio/BancoBordero.h"
#include "seguranca/TF_ACESSO.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "shell/principal/TF_PRINCIPAL.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <functional>

using painel::TF_PAINEL;
using painel::WidgetGrafico;
using relatorios::teste::consulta_documento;

namespace {

// Opens the screen through the registry, over six journal rows and a clock fixed at 31/03/2027.
// The screen is built from dm, so TearDown deletes it before the members are destroyed.
class TelaPainel : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        // Created before the rows are written, so the daily counts follow each row as it is
        // journaled.
        migracao::cria_resumo_consultas(amb.transacao());
        // Four rows fall within 01/01 to 31/03: two with result "1", which counts as Com registro,
        // and two with "0". BIA has two of them, ANA and CAIO one each.
        const struct {
            db::Data dia;
            const char* resultado;
            const char* login;
        } linhas[] = {
            {{2026, 12, 31}, "1", "ANA"},   // the day before the default period
            {{2027, 1, 1}, "0", "ANA"},     // its first day
            {{2027, 3, 20}, "1", "BIA"},  {{2027, 3, 20}, "0", "BIA"}, {{2027, 3, 31}, "1", "CAIO"},
            {{2027, 4, 1}, "0", "ANA"},     // after today
        };
        for (const auto& l : linhas)
            relatorios::teste::grava_consulta(
                amb.transacao(), consulta_documento(5, l.dia, {9, 0, 0, 0}, "11144477735", l.resultado, l.login));
    }
    // The QPointer is null when closing has already freed the screen, and deleting null does
    // nothing.
    void TearDown() override { delete tela.data(); }

    // A second call replaces dm, so the screen of the first call must be gone by then.
    TF_PAINEL* abre() {
        dm = std::make_unique<nucleo::TDM_global>(amb.pasta().string());
        amb.conecta(dm->IB_sorvaneconsulta);
        const auto* fabrica = nucleo::RegistroTelas::procura("F_PAINEL");
        // Google Test's ASSERT macros cannot be used in a function that returns a value, so the
        // failure is added by hand and the caller's ASSERT_TRUE on the null result ends the test.
        if (!fabrica) {
            ADD_FAILURE() << "F_PAINEL is not registered";
            return nullptr;
        }
        EXPECT_EQ(fabrica->exibicao, nucleo::ExibicaoTela::Filha);
        // The cast is unchecked and relies on the factory registered as F_PAINEL building a
        // TF_PAINEL.
        tela = static_cast<TF_PAINEL*>(fabrica->cria({*dm, nullptr, relogio, nullptr, {}, {}}, nullptr));
        tela->show();
        processa_eventos();
        return tela;
    }
    template <typename T = QWidget>
    T* w(const char* nome) { return filho<T>(tela, nome); }
    const relatorios::DadosGrafico& grafico(const char* nome) { return w<WidgetGrafico>(nome)->dados(); }
    QString texto(const char* nome) { return w<QLabel>(nome)->text(); }

    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    // Keeps the default period the same whatever day the test runs.
    quiral::RelogioFixo relogio{QDate(2027, 3, 31), QTime(16, 45, 12)};
    std::unique_ptr<nucleo::TDM_global> dm;
    QPointer<TF_PAINEL> tela;
};

}  // namespace

TEST_F(TelaPainel, UltimosNoventaDiasAteHojeEAtualizaAoMudar) {
    ASSERT_TRUE(abre());
    EXPECT_EQ(tela->windowTitle(), "Painel de Consultas");
    EXPECT_EQ(w<QDateEdit>("dtp_inicio")->date(), QDate(2027, 1, 1));
    EXPECT_EQ(w<QDateEdit>("dtp_final")->date(), QDate(2027, 3, 31));
    EXPECT_EQ(w<QSpinBox>("se_logins")->value(), painel::logins_painel);

    // The steps build on each other. From 20/03 to 31/03 there are 12 days and 3 rows, two of them
    // with result "1", hence 66,7%. Moving the end to 01/04 adds a thirteenth day and a row with
    // "0", so 2 of 4 gives 50,0%. In the first step ANA comes before CAIO because ties go in login
    // order.
    const struct {
        std::function<void()> muda;
        int dias;
        QString consultas, registro;
        QStringList logins;
    } passos[] = {
        {[] {}, 90, "Consultas no período: 4", "Com registro: 50,0% (2)", {"BIA", "ANA", "CAIO"}},
        {[this] { w<QDateEdit>("dtp_inicio")->setDate(QDate(2027, 3, 20)); }, 12, "Consultas no período: 3",
         "Com registro: 66,7% (2)", {"BIA", "CAIO"}},
        {[this] { w<QSpinBox>("se_logins")->setValue(1); }, 12, "Consultas no período: 3", "Com registro: 66,7% (2)",
         {"BIA"}},
        {[this] { w<QDateEdit>("dtp_final")->setDate(QDate(2027, 4, 1)); }, 13, "Consultas no período: 4",
         "Com registro: 50,0% (2)", {"BIA"}},
    };
    for (const auto& p : passos) {
        // The first step changes nothing and so checks what the screen read as it opened.
        p.muda();
        processa_eventos();
        const auto& dias = grafico("gr_dias");
        EXPECT_EQ(dias.categorias.size(), p.dias);
        // Days without consultations have an entry too, so the count equals the length of the
        // period.
        EXPECT_EQ(int64_t(tela->Resumo().dias.size()), p.dias);
        EXPECT_EQ(texto("lb_consultas"), p.consultas);
        EXPECT_EQ(texto("lb_registro"), p.registro);
        EXPECT_EQ(grafico("gr_logins").categorias, p.logins);
    }
    // The last period's bars: 20/03 one of each, 31/03 and 01/04 one each.
    const auto& dias = grafico("gr_dias");
    EXPECT_EQ(dias.categorias.first(), "20/03");
    EXPECT_EQ(dias.valores.front(), (std::vector<int64_t>{1, 1}));
    // Index 11 is 20/03 plus 11 days, 31/03. Each pair holds the results without a record first
    // and those with one second, so CAIO's row gives 0 and 1.
    EXPECT_EQ(dias.valores.at(11), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(dias.valores.back(), (std::vector<int64_t>{1, 0}));
    EXPECT_FALSE(tela->grab().isNull());   // painted through the report's chart drawing
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}

// Each key gets a new screen in its own MDI area, since the first key closes and frees the one it
// was sent to.
TEST_F(TelaPainel, SaidaPorF2OuEscFechaAJanelaFilha) {
    for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_Escape}) {
        QMdiArea mdi;
        ASSERT_TRUE(abre());
        // The area takes the screen as a child and would delete it if it failed to close; the
        // QPointer clears itself in that case too, so TearDown cannot free it twice.
        QMdiSubWindow* janela = mdi.addSubWindow(tela);
        // A closed widget is otherwise only hidden, and the check for a null pointer below needs
        // it destroyed.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        mdi.show();
        janela->show();
        tela->activateWindow();
        // The key is sent to a field inside the screen, which shows that the shortcut works while
        // a child has the focus.
        w("se_logins")->setFocus();
        processa_eventos();
        QTest::keyClick(w("se_logins"), tecla);
        processa_eventos();
        EXPECT_TRUE(tela.isNull()) << "freed on close, key " << tecla;
        EXPECT_TRUE(mdi.subWindowList().isEmpty()) << tecla;
    }
}

// The main menu's entry goes through the permission gate for F_PAINEL: refused without the
// right, opened as an MDI child with it.
TEST(TelaPainelNaPrincipal, SoAbreComODireito) {
    garante_aplicacao();
    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    amb.define_senha("ADMIN", "ADMIN1");
    migracao::cria_resumo_consultas(amb.transacao());
    // The first attempt has to start without the right, whatever rows the test database came with.
    amb.executa("DELETE FROM TELAPERFIL WHERE TELA = 'F_PAINEL'");
    nucleo::TDM_global dm(amb.pasta().string());
    principal::TF_PRINCIPAL janela(dm);
    // Takes the place of running the login dialog: the user and then the password are typed into
    // it, so that Inicia can succeed without anyone at the keyboard.
    janela.executa_acesso = [](seguranca::TF_ACESSO& dialogo) {
        executa_dialogo(dialogo, {[&] { digita_e_sai(&dialogo, "ed_usuario", "ADMIN"); },
                                  [&] { digita_e_sai(&dialogo, "ed_senha", "ADMIN1"); }});
    };
    ASSERT_TRUE(janela.Inicia());
    janela.show();

    // Scripted before the menu entry is fired, because the error box comes up while that call is
    // being handled.
    roteiro->espera(quiral::TipoCaixa::Erro, quiral::titulo_atencao, "Usuário sem permissão para acessar.");
    janela.dispara("mi_painel");
    processa_eventos();
    EXPECT_TRUE(janela.mdi()->subWindowList().isEmpty());
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();

    // Granted after the login and used in the same session: the second attempt must open the
    // screen without signing in again.
    amb.concede(1, "F_PAINEL", "T");
    janela.dispara("mi_painel");
    processa_eventos();
    ASSERT_EQ(janela.mdi()->subWindowList().size(), 1);
    // The cast gives null for another kind of widget, so this also checks which screen was opened.
    EXPECT_TRUE(qobject_cast<TF_PAINEL*>(janela.mdi()->subWindowList().first()->widget()));
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
}
