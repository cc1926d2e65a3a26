#include "historico/telas/TF_DEFELIMINA.h"

#include "consulta/resposta/GravaConsulta.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quiral::TipoCaixa;

class TelaEliminaTeste : public testing::Test {
protected:
    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    quiral::RelogioFixo relogio{QDate(2024, 5, 20)};
    std::unique_ptr<nucleo::TDM_global> dm;
    std::unique_ptr<historico::TF_DEFELIMINA> tela;

    TelaEliminaTeste() {
        garante_aplicacao();
        dm = std::make_unique<nucleo::TDM_global>(amb.pasta().string());
        amb.conecta(dm->IB_sorvaneconsulta);
        std::filesystem::create_directories(amb.pasta() / "Consulta");
        // Created as the main window creates it, through the registry.
        const auto* fabrica = nucleo::RegistroTelas::procura("F_DEFELIMINA");
        EXPECT_TRUE(fabrica && fabrica->exibicao == nucleo::ExibicaoTela::Filha);
        tela.reset(static_cast<historico::TF_DEFELIMINA*>(fabrica->cria({*dm, nullptr, relogio}, nullptr)));
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        tela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    ~TelaEliminaTeste() override {
        tela.reset();
        dm.reset();
    }

    std::string consulta(const QDate& dia, const char* produto, bool registro) {
        const quiral::RelogioFixo quando(dia);
        const int codigo = consulta::Grava_consulta(
            amb.transacao(), {amb.pasta().string() + "/", produto, 1, "11001"},
            consulta::JornalDocumento{"52998224725", "", "", "", ""},
            registro ? QStringLiteral("ATENÇÃO !!!") : QStringLiteral("nada consta"), quando);
        return consulta::Caminho_pagina_jornal(amb.pasta().string() + "/", codigo);
    }
    template <class W> W* filho(const char* nome) { return tela->findChild<W*>(QString::fromLatin1(nome)); }
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
};

TEST_F(TelaEliminaTeste, ComoAbreEOFiltroDosControles) {
    EXPECT_EQ(tela->windowTitle(), "Elimina Histórico de Consultas");
    EXPECT_EQ(filho<QComboBox>("cb_consulta")->currentText(), " Todas");
    EXPECT_EQ(filho<QComboBox>("cb_consulta")->count(), 9);
    EXPECT_EQ(filho<QDateEdit>("dtp_inicio")->date(), relogio.hoje());
    EXPECT_EQ(filho<QDateEdit>("dtp_final")->date(), relogio.hoje());
    EXPECT_TRUE(filho<QRadioButton>("rb_resultado_0")->isChecked());

    filho<QComboBox>("cb_consulta")->setCurrentIndex(2);
    filho<QDateEdit>("dtp_inicio")->setDate(QDate(2024, 5, 1));
    filho<QRadioButton>("rb_resultado_2")->setChecked(true);
    const auto f = tela->filtro();
    EXPECT_EQ(f.consulta, 2);
    EXPECT_EQ(f.inicio, QDate(2024, 5, 1));
    EXPECT_EQ(f.fim, relogio.hoje());
    EXPECT_EQ(f.resultado, historico::ResultadoFiltro::com_registro);
}

TEST_F(TelaEliminaTeste, F1PerguntaEliminaEAvisa) {
    const auto hoje = consulta(relogio.hoje(), "5", true);
    const auto antiga = consulta(relogio.hoje().addDays(-40), "5", true);

    roteiro->espera_pergunta(QStringLiteral("Deseja realmente eliminar o histórico de consultas ?"), false);
    QTest::keyClick(tela.get(), Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(std::filesystem::exists(hoje)) << "No stops";

    roteiro->espera_pergunta(QStringLiteral("Deseja realmente eliminar o histórico de consultas ?"), true);
    roteiro->espera(TipoCaixa::Aviso, QStringLiteral("Transação"), QStringLiteral("Histórico de consultas eliminado com sucesso."));
    QTest::keyClick(tela.get(), Qt::Key_F1);
    cumprido();
    EXPECT_FALSE(std::filesystem::exists(hoje));
    EXPECT_TRUE(std::filesystem::exists(antiga));
}

TEST_F(TelaEliminaTeste, FalhaAvisaDuasVezesEATelaFica) {
    const auto pagina = consulta(relogio.hoje(), "5", true);
    amb.executa("CREATE EXCEPTION E_DIARIO_VAZIO 'diario vazio'");
    amb.executa("CREATE TRIGGER T_DIARIO_VAZIO ON TRANSACTION COMMIT AS BEGIN "
                "IF (NOT EXISTS (SELECT 1 FROM CONSULTA)) THEN EXCEPTION E_DIARIO_VAZIO; END");
    // Database triggers are read when attaching.
    dm->IB_sorvaneconsulta.desconecta();
    amb.conecta(dm->IB_sorvaneconsulta);
    roteiro->espera_pergunta(QStringLiteral("Deseja realmente eliminar o histórico de consultas ?"), true);
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("Transação"), QStringLiteral("Problemas na eliminação do histórico de consultas."));
    roteiro->espera(TipoCaixa::Erro, QStringLiteral("exception 1\n-E_DIARIO_VAZIO\n-diario vazio\n"
                                                    "-At trigger 'T_DIARIO_VAZIO' line: 1, col: 108"));
    QTest::keyClick(tela.get(), Qt::Key_F1);
    cumprido();
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(std::filesystem::exists(pagina));
}

}  // namespace
