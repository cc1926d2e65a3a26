/*
 * Checks that Qt's own widgets show Portuguese captions once the translation is loaded. The suite
 * loads it a single time into the shared application, and the tests build their widgets after
 * that, so the texts are looked up with the translation in place.
 */
#include "shell/comum/tests/apoio/AplicacaoTeste.h"
#include "shell/comum/TraducaoQt.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TraducaoQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(quiral::carrega_traducao_qt(aplicacao())); }
};

TEST_F(TraducaoQt, BotoesPadraoEmPortugues) {
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No | QDialogButtonBox::Save);
    // Button texts may carry an & that marks the keyboard shortcut, so it is removed before
    // comparing.
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Salvar"));
}

TEST_F(TraducaoQt, DialogoDeArquivoEmPortugues) {
    QFileDialog dialogo;
    // The label looked up below belongs to Qt's own dialog; a native one would not offer its texts
    // as child widgets.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    auto* rotulo = dialogo.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Arquivos do tipo:"));
    EXPECT_EQ(dialogo.labelText(QFileDialog::Reject).remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}

}  // namespace
