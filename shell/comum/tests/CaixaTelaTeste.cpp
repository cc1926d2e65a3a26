/*
 * Checks how messages reach the operator: errors caught at the boundary of an action, and the Qt
 * box built from a request. The error tests install a script of expected boxes and compare it with
 * what was asked for; the MensagemQt tests work on real QMessageBox objects. The installed and the
 * default message handler are shared by the process, so the tests that change them directly reset
 * them at the end.
 */
#include "shell/comum/tests/apoio/AplicacaoTeste.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/MensagemQt.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/MensagemTerminal.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace quiral;

TEST(Erro, RecusaFocaOCampoEAFronteiraMostraOErro) {
    aplicacao();
    QWidget tela;
    auto* ed_cpf = new QLineEdit(&tela);
    auto* sb_consulta = new QPushButton(QStringLiteral("Consulta"), &tela);
    auto* layout = new QVBoxLayout(&tela);
    layout->addWidget(ed_cpf);
    layout->addWidget(sb_consulta);
    tela.show();
    // Focus belongs to the active window; without activation focusWidget() would not report the
    // field.
    QApplication::setActiveWindow(&tela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));

    RoteiroInstalado roteiro;
    roteiro->espera(TipoCaixa::Erro, titulo_erro_padrao, "CPF/CNPJ inválido.");
    // Starts the focus on the button, so finding it on ed_cpf afterwards shows that the refusal
    // moved it.
    sb_consulta->setFocus();
    bool continuou = false;
    // recusa leaves the action by an exception, so the line after it does not run; executa_acao
    // catches it, shows the box and returns false.
    EXPECT_FALSE(executa_acao(&tela, [&] {
        recusa(ed_cpf, QStringLiteral("CPF/CNPJ inválido."));
        continuou = true;
    }));
    EXPECT_FALSE(continuou);
    EXPECT_EQ(QApplication::focusWidget(), ed_cpf);
    EXPECT_TRUE(roteiro->cumprido());
    ASSERT_EQ(roteiro->caixas().size(), 1u);
    EXPECT_EQ(roteiro->caixas()[0].pai, &tela);
}

// An action that throws yields one error box and false, both for an Erro and for a
// std::runtime_error, whose what() becomes the text.
TEST(ExecutaAcao, MostraErroNaCaixaPadrao) {
    struct Caso { const char* nome; std::function<void()> acao; bool completa; QString texto; };
    const Caso casos[] = {
        {"sem erro", [] {}, true, QString()},
        {"Erro", [] { throw Erro(QStringLiteral("CPF inválido.")); }, false, "CPF inválido."},
        {"outra exceção", [] { throw std::runtime_error("lock conflict on no wait transaction"); }, false,
         "lock conflict on no wait transaction"},
    };
    for (const auto& c : casos) {
        RoteiroInstalado roteiro;
        if (!c.completa) roteiro->espera(TipoCaixa::Erro, titulo_erro_padrao, c.texto);
        EXPECT_EQ(executa_acao(nullptr, c.acao), c.completa) << c.nome;
        EXPECT_TRUE(roteiro->cumprido()) << c.nome;
    }
}

// The boundary turns exceptions into boxes, yet has to let this one out: caught there, a box
// nobody planned would look like an ordinary failed action.
TEST(ExecutaAcao, CaixaInesperadaAtravessaAFronteira) {
    RoteiroInstalado roteiro;
    EXPECT_THROW(executa_acao(nullptr, [] { Mensagem::aviso("Aviso", "não previsto"); }), CaixaInesperada);
}

// monta fills a box that is not shown, so icon, texts and buttons can be read directly, and the
// answer is worked out before and after a click.
TEST(MensagemQt, CaixaMontadaComoPedido) {
    aplicacao();
    struct Caso { Caixa caixa; QMessageBox::Icon icone; QStringList botoes; QString padrao; };
    const Caso casos[] = {
        {{TipoCaixa::Pergunta, "Saída", "Deseja realmente sair do sistema ?", {Botao::Sim, Botao::Nao}, Botao::Nao},
         QMessageBox::Question, {"Sim", "Não"}, "Não"},
        {{TipoCaixa::Pergunta, "Atenção", "Confirma ?", {Botao::Sim, Botao::Nao}, Botao::Sim},
         QMessageBox::Question, {"Sim", "Não"}, "Sim"},
        {{TipoCaixa::Erro, "Atenção", "Não foi possível estabelecer conexão com o servidor.", {Botao::Ok}, Botao::Ok},
         QMessageBox::Critical, {"OK"}, "OK"},
        {{TipoCaixa::Aviso, "Aviso", "Feito.", {Botao::Ok}, Botao::Ok}, QMessageBox::Information, {"OK"}, "OK"},
        {{TipoCaixa::Alerta, "Aviso", "Cuidado.", {Botao::Ok}, Botao::Ok}, QMessageBox::Warning, {"OK"}, "OK"},
    };
    for (const auto& c : casos) {
        const std::string nome = c.caixa.texto.toStdString();
        QMessageBox caixa;
        MensagemQt::monta(caixa, c.caixa);
        EXPECT_EQ(caixa.icon(), c.icone) << nome;
        EXPECT_EQ(caixa.windowTitle(), c.caixa.titulo) << nome;
        EXPECT_EQ(caixa.text(), c.caixa.texto) << nome;
        QStringList textos;
        for (auto* b : caixa.buttons()) textos << b->text();
        // The order of buttons() is not part of the check, so both lists are sorted.
        textos.sort();
        QStringList esperados = c.botoes;
        esperados.sort();
        EXPECT_EQ(textos, esperados) << nome;
        ASSERT_NE(caixa.defaultButton(), nullptr) << nome;
        EXPECT_EQ(caixa.defaultButton()->text(), c.padrao) << nome;
        // Closed without a button: No on a question. Esc is No on a question, OK on a notice.
        EXPECT_EQ(MensagemQt::resposta(caixa, c.caixa),
                  c.caixa.botoes.contains(Botao::Nao) ? Botao::Nao : Botao::Nenhum) << nome;
        ASSERT_NE(caixa.escapeButton(), nullptr) << nome;
        caixa.escapeButton()->click();
        EXPECT_EQ(MensagemQt::resposta(caixa, c.caixa), c.botoes.size() == 1 ? Botao::Ok : Botao::Nao) << nome;
    }
}

TEST(MensagemQt, PerguntaComumTemSimComoPadraoEASaidaNao) {
    aplicacao();
    for (const auto& [padrao, enter] : {std::pair{Botao::Sim, true}, std::pair{Botao::Nao, false}}) {
        Mensagem::instala(std::make_unique<MensagemQt>());
        // Enter on the box as it comes up presses its default button.
        QTimer::singleShot(0, [] {
            // Runs inside the box's own event loop, since pergunta blocks until it is answered.
            QWidget* caixa = QApplication::activeModalWidget();
            if (caixa) QTest::keyClick(caixa, Qt::Key_Return);
        });
        // A way out if the key press does not close the box; without it the modal loop would hang
        // the test run.
        QTimer::singleShot(5000, [] {
            if (QWidget* caixa = QApplication::activeModalWidget()) caixa->close();
        });
        // The second call leaves the button argument out, as that default is under test: a common
        // question takes Enter as Sim, the exit question as Nao.
        const bool resposta = padrao == Botao::Nao
                                  ? Mensagem::pergunta("Deseja realmente sair do sistema ?", "Saída", Botao::Nao)
                                  : Mensagem::pergunta("Deseja realmente consultar CCF Bacen ?");
        EXPECT_EQ(resposta, enter) << nome_botao(padrao).toStdString();
    }
    Mensagem::instala(nullptr);
}

TEST(MensagemQt, TornaPadraoSoComQApplication) {
    aplicacao();
    // With nothing installed, atual() falls back on the default, and an empty default gives the
    // terminal handler. Clearing both first keeps an earlier test from deciding the result.
    Mensagem::define_padrao({});
    Mensagem::instala(nullptr);
    EXPECT_NE(dynamic_cast<MensagemTerminal*>(&Mensagem::atual()), nullptr);
    MensagemQt::torna_padrao();
    EXPECT_NE(dynamic_cast<MensagemQt*>(&Mensagem::atual()), nullptr);
    Mensagem::define_padrao({});
}
