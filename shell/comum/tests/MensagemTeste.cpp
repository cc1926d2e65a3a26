#include "Erro.h"
#include "MensagemArquivo.h"
#include "MensagemRoteiro.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quiral;

TEST(MensagemRoteiro, ResponderEGravarCadaCaixa) {
    RoteiroInstalado roteiro;
    roteiro->espera_pergunta("Deseja realmente sair do sistema ?", true)
        .espera_pergunta("Confirma ?", false)
        .espera(TipoCaixa::Aviso, "Feito", "Consulta gravada.");

    EXPECT_TRUE(Mensagem::pergunta("Deseja realmente sair do sistema ?", "Saída"));
    EXPECT_FALSE(Mensagem::pergunta("Confirma ?"));
    Mensagem::aviso("Feito", "Consulta gravada.");
    EXPECT_TRUE(roteiro->cumprido());

    const auto& caixas = roteiro->caixas();
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[0].titulo, "Saída");
    EXPECT_EQ(caixas[0].tipo, TipoCaixa::Pergunta);
    EXPECT_EQ(caixas[0].botoes, (QList<Botao>{Botao::Sim, Botao::Nao}));
    EXPECT_EQ(caixas[0].padrao, Botao::Nao);
    EXPECT_EQ(caixas[1].titulo, "Atenção");
    EXPECT_EQ(caixas[2].tipo, TipoCaixa::Aviso);
}

TEST(MensagemRoteiro, CaixaNaoPrevistaFalhaAlto) {
    RoteiroInstalado roteiro;
    EXPECT_THROW(Mensagem::erro("Atenção", "Não foi possível estabelecer conexão com o servidor."),
                 CaixaInesperada);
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
    roteiro->espera(TipoCaixa::Pergunta, "Continua ?", Botao::Ok);
    EXPECT_THROW(Mensagem::pergunta("Continua ?"), CaixaInesperada);
}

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

TEST(ExecutaAcao, CaixaInesperadaAtravessaAFronteira) {
    RoteiroInstalado roteiro;
    EXPECT_THROW(executa_acao(nullptr, [] { Mensagem::aviso("Aviso", "não previsto"); }), CaixaInesperada);
}

namespace {

QStringList linhas_do_registro(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(arquivo.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MensagemArquivo, RegistraCaixasERespondeDoRoteiro) {
    QTemporaryDir pasta;
    const QString registro = pasta.filePath("caixas.txt");
    MensagemArquivo mensagem(registro, {"Sim", "nao"});
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Erro, "Atenção", "Não foi possível\nconectar.", {Botao::Ok}}), Botao::Ok);
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Pergunta, "Saída", "Sair ?", {Botao::Sim, Botao::Nao}}), Botao::Sim);
    EXPECT_EQ(mensagem.mostra({TipoCaixa::Pergunta, "Atenção", "De novo ?", {Botao::Sim, Botao::Nao}}), Botao::Nao);
    EXPECT_EQ(linhas_do_registro(registro),
              (QStringList{"erro\tAtenção\tNão foi possível\\nconectar.", "pergunta\tSaída\tSair ?",
                           "pergunta\tAtenção\tDe novo ?"}));
}

TEST(MensagemArquivo, PerguntaSemRespostaEncerraOProcesso) {
    QTemporaryDir pasta;
    MensagemArquivo mensagem(pasta.filePath("caixas.txt"), {});
    EXPECT_EXIT(mensagem.mostra({TipoCaixa::Pergunta, "Atenção", "Continua ?", {Botao::Sim, Botao::Nao}}),
                ::testing::ExitedWithCode(MensagemArquivo::codigo_saida_sem_resposta), "Continua");
}

TEST(MensagemArquivo, InstaladoPeloAmbiente) {
    QTemporaryDir pasta;
    const QString registro = pasta.filePath("caixas.txt");
    qputenv("QUIRAL_MENSAGENS", registro.toUtf8());
    qputenv("QUIRAL_RESPOSTAS", "Sim");
    Mensagem::instala(nullptr);
    EXPECT_TRUE(Mensagem::pergunta("Deseja realmente sair do sistema ?", "Saída"));
    Mensagem::instala(nullptr);
    qunsetenv("QUIRAL_MENSAGENS");
    qunsetenv("QUIRAL_RESPOSTAS");
    EXPECT_EQ(linhas_do_registro(registro), QStringList{"pergunta\tSaída\tDeseja realmente sair do sistema ?"});
}
