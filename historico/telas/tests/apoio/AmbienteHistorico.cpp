/*
 * Builds and takes down what the history screen tests run on. The constructor connects a data
 * module to the test database, consulta fills the journal, and abre creates one screen at a time
 * from the registry with the current clock and rights. The screen is held by QPointer because a
 * test may close and so free it first.
 */
#include "historico/telas/tests/apoio/AmbienteHistorico.h"

#include "consulta/resposta/GravaConsulta.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

AmbienteHistorico::AmbienteHistorico() {
    garante_aplicacao();
    dm_ = std::make_unique<nucleo::TDM_global>(pasta().string());
    conecta(dm_->IB_sorvaneconsulta);
    // The journaled pages are written to disk, so their folder has to exist first.
    std::filesystem::create_directories(pasta() / "Consulta");
}

AmbienteHistorico::~AmbienteHistorico() {
    // The screen goes before the data module it works on. If it was already closed, the pointer is
    // null and delete does nothing.
    delete tela_.data();
    dm_.reset();
}

std::string AmbienteHistorico::consulta(const QDate& dia, const char* produto, bool registro,
                                        const std::string& documento, const std::string& login, const QTime& hora) {
    // The journal takes its date and time from this clock, not from relogio, so rows can lie on
    // other days.
    const quiral::RelogioFixo quando(dia, hora);
    const std::string dir = pasta().string() + "/";
    const QString pagina = registro ? QStringLiteral("<p>%1 ATENÇÃO !!!</p>") : QStringLiteral("<p>%1 nada consta</p>");
    const int codigo = consulta::Grava_consulta(transacao(), {dir, produto, 1, login},
                                                consulta::JornalDocumento{documento, "", "", "", ""},
                                                pagina.arg(QString::fromStdString(documento)), quando);
    return consulta::Caminho_pagina_jornal(dir, codigo);
}

QWidget* AmbienteHistorico::abre(const char* instancia) {
    const auto* fabrica = nucleo::RegistroTelas::procura(instancia);
    EXPECT_TRUE(fabrica && fabrica->exibicao == nucleo::ExibicaoTela::Filha) << instancia;
    if (!fabrica) return nullptr;
    delete tela_.data();
    tela_ = fabrica->cria({*dm_, nullptr, relogio, sessao_compartilhada(), direitos, {}}, nullptr);
    tela_->show();
    tela_->activateWindow();
    // Focus and shortcuts depend on an active window, so wait for it before any key is sent.
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela_.data()));
    return tela_.data();
}

void AmbienteHistorico::reconecta() {
    dm_->IB_sorvaneconsulta.desconecta();
    conecta(dm_->IB_sorvaneconsulta);
}
