/*
 * Builds the test fixture's data module and database connections, and drives screens against them.
 * The base class supplies the folder and the connection; the constructor joins them into the data
 * module every opened screen receives. A second connection plays a rival writer, so that conflict
 * messages can be compared exactly.
 */
#include "seguranca/usuarios/tests/apoio/AmbienteUsuarios.h"

#include "db/OrientacaoErro.h"
#include "shell/nucleo/RegistroTelas.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"

#include <QTest>

#include <gtest/gtest.h>

AmbienteUsuarios::AmbienteUsuarios() {
    garante_aplicacao();
    dm_ = std::make_unique<nucleo::TDM_global>(pasta().string());
    conecta(dm_->IB_sorvaneconsulta);
}

AmbienteUsuarios::~AmbienteUsuarios() {
    // The screen goes first because it was created with a reference to the data module. If it has
    // already been destroyed, the QPointer is null and the delete does nothing.
    delete tela_.data();
    outra_.reset();
    dm_.reset();
}

QWidget* AmbienteUsuarios::abre(const char* instancia) {
    const auto* fabrica = nucleo::RegistroTelas::procura(instancia);
    EXPECT_TRUE(fabrica && fabrica->exibicao == nucleo::ExibicaoTela::Modal) << instancia;
    if (!fabrica) return nullptr;
    delete tela_.data();
    tela_ = fabrica->cria({*dm_, nullptr, relogio, sessao_compartilhada(), direitos, {}}, nullptr);
    tela_->show();
    tela_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela_.data()));
    return tela_.data();
}

std::vector<std::string> AmbienteUsuarios::coluna(const std::string& sql) {
    db::Comando qr(transacao(), sql);
    qr.abre();
    std::vector<std::string> valores;
    while (qr.proximo()) valores.push_back(qr.texto(qr.campos().front()));
    return valores;
}

std::string AmbienteUsuarios::valor(const std::string& sql) {
    const auto valores = coluna(sql);
    EXPECT_EQ(valores.size(), 1u) << sql;
    return valores.empty() ? std::string() : valores.front();
}

QString AmbienteUsuarios::trava(const std::string& sql) {
    outra_ = std::make_unique<db::Conexao>();
    conecta(*outra_);
    outra_->transacao().executa_direto(sql);
    // Read inside the transaction that ran the update, since that transaction's number is the one
    // the expected conflict text names.
    db::Comando numero(outra_->transacao(), "SELECT CURRENT_TRANSACTION AS N FROM RDB$DATABASE");
    numero.executa();
    return QString::fromUtf8(db::orientacao::conflito) + QStringLiteral("\n\n") +
           QStringLiteral("deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is %1")
        .arg(numero.inteiro("N"));
}

void AmbienteUsuarios::libera() { outra_->transacao().rollback(); }
