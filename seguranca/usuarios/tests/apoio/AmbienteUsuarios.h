// Test installation for the user and profile screens: the Zelvo test installation with a data
// module connected to it, every right of the gate granted, a fixed clock, and the screens
// created through the registry as the main window does.
#pragma once

#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/Relogio.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "shell/nucleo/Permissao.h"

#include <memory>
#include <string>
#include <vector>

class AmbienteUsuarios : public AmbienteZelvo {
public:
    AmbienteUsuarios();
    ~AmbienteUsuarios();

    nucleo::TDM_global& dm() { return *dm_; }
    quiral::RelogioFixo relogio{QDate(2024, 5, 20)};
    // The rights the screens opened from now on are granted.
    nucleo::Direitos direitos{true, true, true, true};

    // Creates `instancia` through the registry (freeing the one opened before), shows it and
    // makes it active.
    QWidget* abre(const char* instancia);

    // The first column of every row of `sql`, read through the fixture's own attachment.
    std::vector<std::string> coluna(const std::string& sql);
    std::string valor(const std::string& sql);

    // A second workstation holds an uncommitted update of `sql`; returns the text of the
    // conflict a write of the same row meets. `libera` rolls it back.
    QString trava(const std::string& sql);
    void libera();

private:
    std::unique_ptr<nucleo::TDM_global> dm_;
    std::unique_ptr<db::Conexao> outra_;
    QPointer<QWidget> tela_;
};

// Base of the screen tests: the installation and the script of expected boxes.
class TesteTelaUsuarios : public testing::Test {
protected:
    AmbienteUsuarios amb;
    quiral::RoteiroInstalado roteiro;

    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }
    // The standard error box that ends an action.
    void erro(const QString& texto) { roteiro->espera(quiral::TipoCaixa::Erro, QStringLiteral("Quiral"), texto); }
};
