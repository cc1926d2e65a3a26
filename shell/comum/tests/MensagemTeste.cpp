/*
 * Checks the ways a message box is answered without a window: by a script, by a file of prepared
 * answers, and on the terminal. Mensagem's static calls hand a Caixa to the current back-end,
 * whose mostra returns the button. That back-end is process-wide, so tests swap it through
 * RoteiroInstalado or instala and restore the default when done. A question without a prepared
 * answer throws or ends the process instead of getting a made-up reply.
 */
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemArquivo.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/MensagemTerminal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

using namespace quiral;

TEST(MensagemRoteiro, ResponderEGravarCadaCaixa) {
    RoteiroInstalado roteiro;
    // Expectations are met in the order given. For a question the flag is the answer: true presses
    // Sim, false presses Nao.
    roteiro->espera_pergunta("Deseja realmente sair do sistema ?", true)
        .espera_pergunta("Confirma ?", false)
        .espera(TipoCaixa::Aviso, "Feito", "Consulta gravada.");

    EXPECT_TRUE(Mensagem::pergunta("Deseja realmente sair do sistema ?", "Saída", Botao::Nao));
    EXPECT_FALSE(Mensagem::pergunta("Confirma ?"));
    Mensagem::aviso("Feito", "Consulta gravada.");
    EXPECT_TRUE(roteiro->cumprido());

    const auto& caixas = roteiro->caixas();
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].titulo, "Saída");
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::Pergunta);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(caixas[0].botoes, (QList<Botao>{Botao::Sim, Botao::Nao}));
    EXPECT_EQ(caixas[0].padrao, Botao::Nao) << "asked with No as its default";
    EXPECT_EQ(caixas[1].titulo, "Atenção");
    EXPECT_EQ(caixas[1].padrao, Botao::Sim) << "a question defaults to Yes";
    EXPECT_EQ(caixas[2].tipo, TipoCaixa::Aviso);
}

TEST(MensagemRoteiro, CaixaNaoPrevistaFalhaAlto) {
    RoteiroInstalado roteiro;
    EXPECT_THROW(Mensagem::erro("Atenção", "Não foi possível estabelecer conexão com o servidor."),
                 CaixaInesperada);
    // An expectation with the wrong text does not match the box and is not used up either, so it
    // still shows among the pending ones below.
    roteiro->espera(TipoCaixa::Erro, "Atenção", "outro texto");
    EXPECT_THROW(Mensagem::erro("Atenção", "Não foi possível estabelecer conexão com o servidor."),
                 CaixaInesperada);
    EXPECT_FALSE(roteiro->cumprido());
    EXPECT_TRUE(roteiro->pendentes().contains("outro texto"));
    // The refused boxes are still recorded.
    EXPECT_EQ(roteiro->caixas().size(), 2u);
}

TEST(MensagemRoteiro, RespostaQueNaoEBotaoDaCaixa) {
    RoteiroInstalado roteiro;
    // Ok is not among the buttons of a Yes/No question, so the script itself is at fault and the
    // call throws instead of returning it.
    roteiro->espera(TipoCaixa::Pergunta, "Continua ?", Botao::Ok);
    EXPECT_THROW(Mensagem::pergunta("Continua ?"), CaixaInesperada);
}

namespace {

// A file that cannot be opened gives an empty list. Each box takes one line, so the list has one
// entry per box.
QStringList linhas_do_registro(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(arquivo.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MensagemArquivo, RegistraCaixasERespondeDoRoteiro) {
    QTemporaryDir pasta;
    const QString registro = pasta.filePath("caixas.txt");
    // Answers match button names regardless of case and without the accent. Only questions use
    // them up: the error box in between returns its Ok and leaves "Sim" for the first question.
    MensagemArquivo mensagem(registro, {"Sim", "nao"});
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Erro, "Atenção", "Não foi possível\nconectar.", {Botao::Ok}}), Botao::Ok);
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Pergunta, "Saída", "Sair ?", {Botao::Sim, Botao::Nao}}), Botao::Sim);
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Pergunta, "Atenção", "De novo ?", {Botao::Sim, Botao::Nao}}), Botao::Nao);
    // A record is kind, title and text separated by tabs. A line break inside the text is written
    // as a backslash and an n, so that a box never spans two lines.
    EXPECT_EQ(linhas_do_registro(registro),
              (QStringList{"erro\tAtenção\tNão foi possível\\nconectar.", "pergunta\tSaída\tSair ?",
                           "pergunta\tAtenção\tDe novo ?"}));
}

TEST(MensagemArquivo, PerguntaSemRespostaEncerraOProcesso) {
    QTemporaryDir pasta;
    MensagemArquivo mensagem(pasta.filePath("caixas.txt"), {});
    // The statement runs in a child process, so its exit does not end this program. The last
    // argument is looked for in the child's error output, which must name the question.
    EXPECT_EXIT(mensagem.mostra({TipoCaixa::Pergunta, "Atenção", "Continua ?", {Botao::Sim, Botao::Nao}}),
                ::testing::ExitedWithCode(MensagemArquivo::codigo_saida_sem_resposta), "Continua");
}

TEST(MensagemArquivo, InstaladoPeloAmbiente) {
    QTemporaryDir pasta;
    const QString registro = pasta.filePath("caixas.txt");
    // Both variables must be set before the back-end is dropped, so that the next box finds them
    // when a new one is chosen.
    qputenv("QUIRAL_MENSAGENS", registro.toUtf8());
    qputenv("QUIRAL_RESPOSTAS", "Sim");
    Mensagem::instala(nullptr);
    EXPECT_TRUE(Mensagem::pergunta("Deseja realmente sair do sistema ?", "Saída"));
    // Drops the back-end that writes to this test's file, which must not serve later tests.
    Mensagem::instala(nullptr);
    qunsetenv("QUIRAL_MENSAGENS");
    qunsetenv("QUIRAL_RESPOSTAS");
    EXPECT_EQ(linhas_do_registro(registro), QStringList{"pergunta\tSaída\tDeseja realmente sair do sistema ?"});
}

TEST(MensagemTerminal, AvisosNoTerminalEPerguntaRecusada) {
    std::ostringstream saida;
    MensagemTerminal terminal(saida);
    EXPECT_EQ(terminal.mostra({TipoCaixa::Erro, "Atenção", "Não foi possível estabelecer conexão com o servidor.",
                               {Botao::Ok}, Botao::Ok}),
              Botao::Ok);
    EXPECT_EQ(saida.str(), "erro: Atenção: Não foi possível estabelecer conexão com o servidor.\n");
    // Nobody to answer: neither Yes nor No is made up.
    EXPECT_THROW(terminal.mostra({TipoCaixa::Pergunta, "Atenção", "Confirma ?", {Botao::Sim, Botao::Nao}, Botao::Sim}),
                 PerguntaSemResposta);
    EXPECT_NE(saida.str().find("pergunta: Atenção: Confirma ?"), std::string::npos) << saida.str();
}

TEST(Mensagem, PadraoSemJanelaEOTerminalEPodeSerTrocado) {
    struct Registra : Mensagem {
        Botao mostra(const Caixa&) override { return Botao::Sim; }
    };
    // Starts from no installed back-end, whatever earlier tests left behind.
    Mensagem::instala(nullptr);
    EXPECT_NE(dynamic_cast<MensagemTerminal*>(&Mensagem::atual()), nullptr) << "no back-end chosen: the terminal";

    // The check above has already brought a terminal default into being, so this shows that a new
    // factory replaces it and does not wait for the next instala.
    Mensagem::define_padrao([] { return std::make_unique<Registra>(); });
    EXPECT_NE(dynamic_cast<Registra*>(&Mensagem::atual()), nullptr) << "a default in use is replaced";
    {
        RoteiroInstalado roteiro;
        // An empty factory restores the built-in default. It does not disturb the installed
        // script, and the effect shows only once the script goes out of scope: the terminal is
        // current again.
        Mensagem::define_padrao({});
        EXPECT_EQ(&Mensagem::atual(), &*roteiro) << "an installed seam stays";
    }
    EXPECT_NE(dynamic_cast<MensagemTerminal*>(&Mensagem::atual()), nullptr);
}

TEST(MostraErroPadrao, CaixaDeErroComOTextoDaExcecao) {
    RoteiroInstalado roteiro;
    // The exception's own text is shown unchanged, under the fixed title.
    roteiro->espera(TipoCaixa::Erro, titulo_erro_padrao, "lock conflict on no wait transaction");
    mostra_erro_padrao(std::runtime_error("lock conflict on no wait transaction"));
    EXPECT_TRUE(roteiro->cumprido());
    ASSERT_EQ(roteiro->caixas().size(), 1u);
    EXPECT_EQ(roteiro->caixas()[0].botoes, QList<Botao>{Botao::Ok});
}
