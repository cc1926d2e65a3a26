// The consultation report's parameter screen driven by its controls against a real journal:
// the enabling rules, the keys, and the report built with what was chosen (the preview is a
// seam here, so the laid-out document is read instead of a modal window).
#include "relatorios/telas/TF_DEFHISTORICO.h"
#include "relatorios/telas/tests/apoio/TelaRelatorio.h"

#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Permissao.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <optional>

using relatorios::DocumentoPosto;
using relatorios::TF_DEFHISTORICO;
using relatorios::TipoBanda;
using relatorios::teste::consulta_documento;

namespace {

class TelaBordero : public relatorios::teste::TelaRelatorio<TF_DEFHISTORICO> {
protected:
    TelaBordero() : TelaRelatorio("F_DEFHISTORICO") {}
    void SetUp() override {
        TelaRelatorio::SetUp();
        const db::Hora hora{9, 15, 0, 0};
        prepara("LOJA TESTE", {consulta_documento(5, {2027, 3, 10}, hora, "11144477735", "0", "11001"),
                               consulta_documento(5, {2027, 3, 12}, hora, "22233344405", "1", "11002"),
                               consulta_documento(5, {2027, 3, 20}, hora, "33344455560", "0", "11001"),
                               consulta_documento(5, {2027, 4, 2}, hora, "52998224725", "0", "11001"),
                               consulta_documento(8, {2027, 3, 11}, hora, "98765432100", "1", "11001")});
    }
};

}  // namespace

TEST_F(TelaBordero, ValoresIniciaisEHabilitacao) {
    ASSERT_TRUE(abre());
    EXPECT_EQ(tela->windowTitle(), "Borderô de Consultas");
    EXPECT_EQ(w<QComboBox>("cb_consulta")->count(), 9);
    EXPECT_EQ(w<QComboBox>("cb_consulta")->currentText(), " Todas");
    EXPECT_EQ(w<QComboBox>("cb_consulta")->itemText(8), "Info Auto");
    EXPECT_EQ(w<QDateEdit>("dtp_inicio")->date(), QDate(2027, 3, 31));
    EXPECT_EQ(w<QDateEdit>("dtp_final")->date(), QDate(2027, 3, 31));
    for (const char* marcado : {"rb_detalhado", "rb_data_consulta", "rb_todas"})
        EXPECT_TRUE(w<QRadioButton>(marcado)->isChecked()) << marcado;

    // Each rule: the control that drives it, and what it enables.
    const struct {
        const char* ligado;    // clicked to switch on
        const char* desligado; // clicked to switch off again
        std::vector<const char*> dependentes;
    } regras[] = {
        {"cb_usuario", "cb_usuario", {"ed_usuario"}},
        {"cb_periodo", "cb_periodo", {"dtp_inicio", "dtp_final"}},
        {"rb_detalhado", "rb_resumido", {"rg_ordem", "rg_resultado"}},
    };
    for (const auto& r : regras) {
        const bool inicial = std::string(r.ligado) == "rb_detalhado";   // Detalhado is the default
        for (const char* d : r.dependentes) EXPECT_EQ(w(d)->isEnabled(), inicial) << d << " at start";
        clica(r.ligado);
        for (const char* d : r.dependentes) EXPECT_TRUE(w(d)->isEnabled()) << d << " after " << r.ligado;
        clica(r.desligado);
        for (const char* d : r.dependentes) EXPECT_FALSE(w(d)->isEnabled()) << d << " after " << r.desligado;
    }
}

TEST_F(TelaBordero, DetalhadoComTodosOsFiltros) {
    amb.grava_ini("Pagina", "Tamanho_papel", "Letter");
    ASSERT_TRUE(abre());
    clica("cb_usuario");
    w("ed_usuario")->setFocus();
    QTest::keyClicks(w("ed_usuario"), "11001");
    QTest::keyClick(w("ed_usuario"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w("cb_consulta")) << "Enter moves to the next control";
    w<QComboBox>("cb_consulta")->setCurrentIndex(5);
    clica("cb_periodo");
    w<QDateEdit>("dtp_inicio")->setDate(QDate(2027, 3, 1));
    w<QDateEdit>("dtp_final")->setDate(QDate(2027, 3, 31));
    clica("rb_nada_consta");
    clica("rb_cpf_cnpj");
    QTest::keyClick(w("ed_usuario"), Qt::Key_F1);
    processa_eventos();
    ASSERT_TRUE(visto) << "F1 builds and shows the report";
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();

    EXPECT_EQ(visto->papel, relatorios::Papel::Carta);
    EXPECT_EQ(textos(TipoBanda::cabecalho_pagina),
              QStringList{"LOJA TESTE | Borderô de Consultas | 01/03/2027 à 31/03/2027 | Tipo de consulta: Cartorial | "
                          "Resultado: Nada consta | Login: 11001"});
    EXPECT_EQ(textos(TipoBanda::detalhe),
              (QStringList{"10/03/2027 | 09:15:00 | 11144477735 | NC |  |  |  |  |  |  | ",
                           "20/03/2027 | 09:15:00 | 33344455560 | NC |  |  |  |  |  |  | "}));
    EXPECT_EQ(textos(TipoBanda::rodape_grupo), QStringList{"2 Consulta(s)"});
    EXPECT_EQ(textos(TipoBanda::rodape_pagina), QStringList{"SISTEMA GESTOR DE CRÉDITO | 31/03/2027 16:45:12 | Página 1"});
}

// The login edit holds no more than CONSULTA.LOGIN does: what is typed past it is dropped, so
// the report is never asked for a login the journal cannot hold.
TEST_F(TelaBordero, LoginNaoPassaDaColuna) {
    relatorios::teste::grava_consulta(
        amb.transacao(), consulta_documento(5, {2027, 3, 15}, {9, 15, 0, 0}, "44455566671", "0", "1234567890"));
    ASSERT_TRUE(abre());
    clica("cb_usuario");
    w("ed_usuario")->setFocus();
    QTest::keyClicks(w("ed_usuario"), "123456789012");
    EXPECT_EQ(w<QLineEdit>("ed_usuario")->text(), "1234567890");
    clica("sb_visualiza");
    ASSERT_TRUE(visto);
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_EQ(textos(TipoBanda::detalhe), QStringList{"15/03/2027 | 09:15:00 | 44455566671 | NC |  |  |  |  |  |  | "});
}

TEST_F(TelaBordero, ResumidoIgnoraResultadoEOrdem) {
    ASSERT_TRUE(abre());
    clica("rb_com_registro");   // chosen while detailed, then left out by the summary
    clica("rb_resumido");
    clica("cb_usuario");        // ticked with a blank login: no login filter
    clica("sb_visualiza");
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->papel, relatorios::Papel::A4);
    EXPECT_TRUE(textos(TipoBanda::cabecalho_pagina).value(0).contains("Resultado: Todas | Login: Todos"))
        << textos(TipoBanda::cabecalho_pagina).value(0).toStdString();
    EXPECT_EQ(textos(TipoBanda::detalhe), (QStringList{"Cartorial | 4", "Info Auto | 1"}));
    EXPECT_EQ(textos(TipoBanda::sumario), (QStringList{"Total | 5", ""})) << "then the chart, without text";
    // The chart counts both results whatever was chosen for the detailed form.
    const auto& grafico = visto->paginas.back().bandas.at(visto->paginas.back().bandas.size() - 2).elementos.at(0).grafico;
    ASSERT_TRUE(grafico);
    EXPECT_EQ(grafico->categorias, (QStringList{"Cartorial", "Info Auto"}));
    EXPECT_EQ(grafico->valores, (std::vector<std::vector<int64_t>>{{3, 1}, {0, 1}}));
}

// The paper is read with the warn flag each time a report is made: a missing key is told, and
// the report still comes out, on A4.
TEST_F(TelaBordero, PapelAusenteAvisadoERelatorioEmA4) {
    amb.grava_ini("Pagina", "Tamanho_papel", "");
    ASSERT_TRUE(abre());
    roteiro->espera(quiral::TipoCaixa::Erro, "Erro ao acessar o arquivo de inicialização do sistema.");
    QTest::keyClick(w("cb_consulta"), Qt::Key_F1);
    processa_eventos();
    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    ASSERT_TRUE(visto);
    EXPECT_EQ(visto->papel, relatorios::Papel::A4);
}

TEST_F(TelaBordero, SaidaPorF2OuEscFechaAJanelaFilha) {
    for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_Escape}) {
        QMdiArea mdi;
        ASSERT_TRUE(abre());
        QMdiSubWindow* janela = mdi.addSubWindow(tela);
        tela->setAttribute(Qt::WA_DeleteOnClose);
        mdi.show();
        janela->show();
        tela->activateWindow();
        w("cb_consulta")->setFocus();
        processa_eventos();
        QTest::keyClick(w("cb_consulta"), tecla);
        processa_eventos();
        EXPECT_TRUE(tela.isNull()) << "freed on close, key " << tecla;
        EXPECT_TRUE(mdi.subWindowList().isEmpty()) << tecla;
    }
}
