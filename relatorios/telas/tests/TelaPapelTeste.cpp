// The paper screen opened from the main window's menu, as the operator does: what "Confirma"
// stores, what the close box leaves, and the status bar read again afterwards.
#include "relatorios/telas/TF_CFGPAPEL.h"

#include "seguranca/TF_ACESSO.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "shell/nucleo/tests/apoio/QtTeste.h"
#include "shell/principal/BarraStatus.h"
#include "shell/principal/TF_PRINCIPAL.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using principal::TF_PRINCIPAL;
using quiral::TipoCaixa;

namespace {

class TelaPapel : public ::testing::Test {
protected:
    void SetUp() override {
        garante_aplicacao();
        amb.define_senha("ADMIN", "ADMIN1");
    }
    void TearDown() override { principal.reset(); }

    // The main window, signed on as ADMIN.
    TF_PRINCIPAL& entra() {
        dm = std::make_unique<nucleo::TDM_global>(amb.pasta().string());
        principal = std::make_unique<TF_PRINCIPAL>(*dm);
        principal->executa_acesso = [](seguranca::TF_ACESSO& dialogo) {
            executa_dialogo(dialogo, {[&dialogo] { digita_e_sai(&dialogo, "ed_usuario", "ADMIN"); },
                                      [&dialogo] { digita_e_sai(&dialogo, "ed_senha", "ADMIN1"); }});
        };
        EXPECT_TRUE(principal->Inicia());
        return *principal;
    }
    // Ctrl+P's entry with `no_dialogo` run on the paper screen once it is up.
    void abre_papel(std::function<void(QDialog*)> no_dialogo) {
        ASSERT_TRUE(filho<QAction>(principal.get(), "mi_papel")->isEnabled()) << "the screen is registered";
        no_proximo_modal(std::move(no_dialogo));
        principal->dispara("mi_papel");
    }
    QString gravado() const {
        return quiral::ArquivoConfiguracao(QString::fromStdString((amb.pasta() / "Quiral.ini").string()))
            .Le_ini("Pagina", "Tamanho_papel");
    }
    QString painel() const { return principal->painel(principal::BarraStatus::PAPEL)->text(); }
    void cumprido() { EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString(); }

    AmbienteZelvo amb;
    quiral::RoteiroInstalado roteiro;
    std::unique_ptr<nucleo::TDM_global> dm;
    std::unique_ptr<TF_PRINCIPAL> principal;
};

}  // namespace

TEST_F(TelaPapel, ConfirmaGravaComoDigitadoEFecharNaoMuda) {
    const struct {
        const char* nome;
        const char* digitado;
        bool confirma;   // F1 "Confirma", else the close box
        const char* esperado;
    } casos[] = {
        {"Letter confirmado", "Letter", true, "Letter"},
        {"minúsculas ficam como digitadas", "a4", true, "a4"},
        {"fechar pela caixa não grava", "Letter", false, "A4"},
    };
    for (const auto& c : casos) {
        amb.grava_ini("Pagina", "Tamanho_papel", "A4");
        entra();
        ASSERT_EQ(painel(), " A4") << c.nome;
        QString mostrado, titulo;
        abre_papel([&](QDialog* d) {
            const FechaSeAberto guarda{d, c.nome};
            titulo = d->windowTitle();
            auto* papel = filho<QComboBox>(d, "cb_papel");
            mostrado = papel->currentText();
            // F1 is the dialog's shortcut: it needs the dialog active with the focus inside.
            ASSERT_TRUE(foca_no_dialogo(d, papel->lineEdit()));
            papel->lineEdit()->selectAll();
            QTest::keyClicks(papel->lineEdit(), QString::fromUtf8(c.digitado));
            if (c.confirma)
                QTest::keyClick(papel->lineEdit(), Qt::Key_F1);
            else
                d->close();
        });
        EXPECT_EQ(titulo, "Impressora") << c.nome;
        EXPECT_EQ(mostrado, "A4") << c.nome << ": the stored value is shown";
        EXPECT_EQ(gravado(), c.esperado) << c.nome;
        EXPECT_EQ(painel(), QStringLiteral(" ") + c.esperado) << c.nome << ": the status bar reads it again";
        cumprido();
        principal.reset();
        dm.reset();
    }
}

// With no stored paper, the screen warns when it opens (and shows nothing) and the main window
// warns again when it reads the value after the screen closes.
TEST_F(TelaPapel, PapelAusenteAvisadoAoAbrirEAoFechar) {
    amb.grava_ini("Pagina", "Tamanho_papel", "A4");
    entra();
    amb.grava_ini("Pagina", "Tamanho_papel", "");
    const QString aviso = QStringLiteral("Erro ao acessar o arquivo de inicialização do sistema.");
    roteiro->espera(TipoCaixa::Erro, aviso).espera(TipoCaixa::Erro, aviso);
    QString mostrado = QStringLiteral("?");
    abre_papel([&](QDialog* d) {
        mostrado = filho<QComboBox>(d, "cb_papel")->currentText();
        d->close();
    });
    cumprido();
    EXPECT_EQ(mostrado, "");
    EXPECT_EQ(painel(), " ");
}
