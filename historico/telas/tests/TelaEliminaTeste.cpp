/*
 * Drives the purge screen through its real controls and keys, against a test database with page
 * files on disk. The fixture opens the screen through the registry, and each test scripts the
 * message boxes it expects before pressing the key that raises them, then calls cumprido to see
 * that the script was used up. Effects are judged by which page files still exist.
 */
#include "historico/telas/TF_DEFELIMINA.h"
#include "historico/telas/tests/apoio/AmbienteHistorico.h"

#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quiral::TipoCaixa;

const QString pergunta = QStringLiteral("Deseja realmente eliminar o histórico de consultas ?");

class TelaEliminaTeste : public testing::Test {
protected:
    AmbienteHistorico amb;
    quiral::RoteiroInstalado roteiro;
    // Members are built in declaration order, so amb must stay above tela, which it creates.
    historico::TF_DEFELIMINA* tela = static_cast<historico::TF_DEFELIMINA*>(amb.abre("F_DEFELIMINA"));

    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
};

TEST_F(TelaEliminaTeste, ComoAbreEOFiltroDosControles) {
    EXPECT_EQ(tela->windowTitle(), "Elimina Histórico de Consultas");
    EXPECT_EQ(filho<QComboBox>(tela, "cb_consulta")->currentText(), " Todas");
    EXPECT_EQ(filho<QComboBox>(tela, "cb_consulta")->count(), 9);
    EXPECT_EQ(filho<QDateEdit>(tela, "dtp_inicio")->date(), amb.relogio.hoje());
    EXPECT_EQ(filho<QDateEdit>(tela, "dtp_final")->date(), amb.relogio.hoje());
    EXPECT_TRUE(filho<QRadioButton>(tela, "rg_resultado_0")->isChecked());

    // Only three controls are touched; fim is left at the clock's day, which shows that filtro()
    // reads each control as it stands.
    filho<QComboBox>(tela, "cb_consulta")->setCurrentIndex(2);
    filho<QDateEdit>(tela, "dtp_inicio")->setDate(QDate(2024, 5, 1));
    filho<QRadioButton>(tela, "rg_resultado_2")->setChecked(true);
    const auto f = tela->filtro();
    EXPECT_EQ(f.consulta, 2);
    EXPECT_EQ(f.inicio, QDate(2024, 5, 1));
    EXPECT_EQ(f.fim, amb.relogio.hoje());
    EXPECT_EQ(f.resultado, historico::ResultadoFiltro::com_registro);
}

TEST_F(TelaEliminaTeste, F1PerguntaEliminaEAvisa) {
    const auto hoje = amb.consulta(amb.relogio.hoje(), "5", true);
    // Forty days before 20 May 2024 is 10 April, outside the screen's opening period of today to
    // today, so this page must survive the purge.
    const auto antiga = amb.consulta(amb.relogio.hoje().addDays(-40), "5", true);

    // Answered No: the purge must stop here, with no further box.
    roteiro->espera_pergunta(pergunta, false);
    QTest::keyClick(tela, Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(std::filesystem::exists(hoje)) << "No stops";

    roteiro->espera_pergunta(pergunta, true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Transação"), QStringLiteral("Histórico de consultas eliminado com sucesso."));
    QTest::keyClick(tela, Qt::Key_F1);
    cumprido();
    EXPECT_FALSE(std::filesystem::exists(hoje));
    EXPECT_TRUE(std::filesystem::exists(antiga));
}

TEST_F(TelaEliminaTeste, FalhaAvisaDuasVezesEATelaFica) {
    const auto pagina = amb.consulta(amb.relogio.hoje(), "5", true);
    amb.executa("CREATE EXCEPTION E_DIARIO_VAZIO 'diario vazio'");
    // The only journal row is today's, so purging it would leave CONSULTA empty and this trigger
    // refuses the commit.
    amb.executa("CREATE TRIGGER T_DIARIO_VAZIO ON TRANSACTION COMMIT AS BEGIN "
                "IF (NOT EXISTS (SELECT 1 FROM CONSULTA)) THEN EXCEPTION E_DIARIO_VAZIO; END");
    // The connection was open before the trigger existed; without attaching again the commit would
    // go through and the test would prove nothing.
    amb.reconecta();
    roteiro->espera_pergunta(pergunta, true);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na eliminação do histórico de consultas."));
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("exception 1\n-E_DIARIO_VAZIO\n-diario vazio\n"
                                                    "-At trigger 'T_DIARIO_VAZIO' line: 1, col: 108"));
    QTest::keyClick(tela, Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(std::filesystem::exists(pagina));
}

TEST_F(TelaEliminaTeste, SaidaPorF2OuEscFechaAJanelaFilha) {
    for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_Escape}) {
        QMdiArea mdi;
        // The first pass uses the fixture's screen. Closing frees it, so tela is set to null at
        // the end of the pass and the second pass opens a new one.
        auto* aberta = tela ? tela : static_cast<historico::TF_DEFELIMINA*>(amb.abre("F_DEFELIMINA"));
        ASSERT_TRUE(aberta);
        QPointer<QWidget> guarda = aberta;
        QMdiSubWindow* janela = mdi.addSubWindow(aberta);
        mdi.show();
        janela->show();
        aberta->activateWindow();
        filho<QComboBox>(aberta, "cb_consulta")->setFocus();
        processa_eventos();
        // The key goes to a child control that has the focus, so the shortcut must work from
        // inside the screen too.
        QTest::keyClick(filho<QComboBox>(aberta, "cb_consulta"), tecla);
        processa_eventos();
        EXPECT_TRUE(guarda.isNull()) << "freed on close, key " << tecla;
        EXPECT_TRUE(mdi.subWindowList().isEmpty()) << tecla;
        tela = nullptr;
    }
}

}  // namespace
