/*
 * Checks reading and writing of an ini file and the choice of the installation folder. The ini
 * cases write raw bytes into a fresh temporary folder, call Le_ini or Grava_ini, and compare the
 * value returned or the bytes left on disk. Where message boxes matter, a RoteiroInstalado takes
 * the place of the screen and records what was shown. The last test drives PastaInstalacao by
 * environment variable, then by arguments, then by neither; that choice is process-wide, so its
 * steps depend on their order.
 */
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/MensagemRoteiro.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quiral;

namespace {

QString qcaminho(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

TEST(ArquivoConfiguracao, LeituraSilenciosaNuncaMostraCaixa) {
    PastaTemporaria pasta;
    // Nothing is expected of this script, so a box shown by the silent reading would throw as well
    // as be recorded.
    RoteiroInstalado roteiro;
    const ArquivoConfiguracao ausente(qcaminho(pasta / "Quiral.ini"));
    EXPECT_EQ(ausente.Le_ini("Servidor", "Endereco"), "");

    // The accented letters are single Latin-1 bytes, not UTF-8. The lookup must fold case beyond
    // ASCII (\xC1 against á) and drop the blanks around the equals sign and before the CRLF.
    escreve_bytes(pasta / "Quiral.ini", "[Servidor]\r\nUSU\xC1RIO = jo\xE3o \r\n");
    const ArquivoConfiguracao presente(qcaminho(pasta / "Quiral.ini"));
    EXPECT_EQ(presente.Le_ini("servidor", "Usuário"), "joão");
    EXPECT_EQ(presente.Le_ini("Pagina", "Tamanho_papel"), "");
    EXPECT_TRUE(roteiro->caixas().empty());
}

TEST(ArquivoConfiguracao, AvisosDaLeituraComAviso) {
    // An empty optional means the file is never created, which is a different case from a file
    // without the key.
    struct Caso { const char* nome; std::optional<std::string> conteudo; QString texto; QString valor; };
    const Caso casos[] = {
        {"arquivo ausente", std::nullopt, texto_ini_nao_encontrado, ""},
        {"chave ausente", "[Pagina]\n", texto_erro_acesso_ini, ""},
        {"chave vazia", "[Pagina]\nTamanho_papel=  \n", texto_erro_acesso_ini, ""},
    };
    for (const auto& c : casos) {
        PastaTemporaria pasta;
        if (c.conteudo) escreve_bytes(pasta / "Quiral.ini", *c.conteudo);
        RoteiroInstalado roteiro;
        // The box has to be announced before the reading, because an unannounced one throws.
        roteiro->espera(TipoCaixa::Erro, titulo_caixa_erro, c.texto);
        EXPECT_EQ(ArquivoConfiguracao(qcaminho(pasta / "Quiral.ini")).Le_ini("Pagina", "Tamanho_papel", true),
                  c.valor) << c.nome;
        EXPECT_TRUE(roteiro->cumprido()) << c.nome;
        // Fatal on purpose: the next check indexes the first box.
        ASSERT_EQ(roteiro->caixas().size(), 1u) << c.nome;
        EXPECT_EQ(roteiro->caixas()[0].botoes, QList<Botao>{Botao::Ok}) << c.nome;
    }
}

TEST(ArquivoConfiguracao, ValorPresenteComAvisoNaoMostraCaixa) {
    PastaTemporaria pasta;
    escreve_bytes(pasta / "Quiral.ini", "[Pagina]\nTamanho_papel=A4\n");
    RoteiroInstalado roteiro;
    EXPECT_EQ(ArquivoConfiguracao(qcaminho(pasta / "Quiral.ini")).Le_ini("Pagina", "Tamanho_papel", true), "A4");
    EXPECT_TRUE(roteiro->caixas().empty());
}

TEST(ArquivoConfiguracao, GravaCriaArquivoESecao) {
    PastaTemporaria pasta;
    const ArquivoConfiguracao config(qcaminho(pasta / "Quiral.ini"));
    config.Grava_ini("Servidor", "Endereco", "/dados/Tabelas");
    config.Grava_ini("Tela", "Resolucao", "1024x768");
    // A second write to the same key replaces the value where it stands: [Servidor] stays ahead of
    // [Tela] and still has one Endereco line.
    config.Grava_ini("Servidor", "Endereco", "/outra");
    EXPECT_EQ(le_bytes(pasta / "Quiral.ini"), "[Servidor]\nEndereco=/outra\n[Tela]\nResolucao=1024x768\n");
    EXPECT_EQ(config.Le_ini("tela", "resolucao"), "1024x768");
}

TEST(ArquivoConfiguracao, GravacaoImpossivelViraErro) {
    PastaTemporaria pasta;
    // Writing does not create missing folders; it reports them as Erro.
    const ArquivoConfiguracao sem_pasta(qcaminho(pasta / "nao_ha" / "Quiral.ini"));
    EXPECT_THROW(sem_pasta.Grava_ini("Tela", "Resolucao", "800x600"), Erro);
    const ArquivoConfiguracao config(qcaminho(pasta / "Quiral.ini"));
    // A line break in the value would plant a second [Servidor] line. The refusal must come before
    // anything reaches the disk, which is why the file must not exist afterwards.
    EXPECT_THROW(config.Grava_ini("Servidor", "Endereco", "/a\n[Servidor]"), Erro);
    EXPECT_FALSE(std::filesystem::exists(pasta / "Quiral.ini"));
}

TEST(PastaInstalacao, OrdemDeEscolha) {
    PastaTemporaria pasta;
    const QString home = qcaminho(pasta.caminho());
    qputenv("QUIRAL_HOME", home.toUtf8());
    EXPECT_EQ(PastaInstalacao::raiz(), home);
    EXPECT_EQ(PastaInstalacao::arquivo_configuracao(), home + "/Quiral.ini");
    EXPECT_EQ(PastaInstalacao::arquivo_implantacao(), home + "/Implantacao.ini");
    EXPECT_EQ(PastaInstalacao::banco_padrao(), home + "/Tabelas/Dados.gdb");
    EXPECT_EQ(PastaInstalacao::imagem_baixada(), home + "/Imagem/Inicial.nmp");
    EXPECT_EQ(ArquivoConfiguracao().caminho(), home + "/Quiral.ini");

    // QUIRAL_HOME is still set here, so this shows the argument winning over it. The option and
    // its value leave the list, and the trailing slash is dropped so that joined paths do not get
    // two.
    QStringList args{"Quiral", "--pasta", "/opt/outra/"};
    EXPECT_TRUE(PastaInstalacao::aplica_argumentos(args));
    EXPECT_EQ(args, QStringList{"Quiral"});
    EXPECT_EQ(PastaInstalacao::raiz(), "/opt/outra");
    QStringList args2{"x", "--pasta=/opt/b"};
    EXPECT_TRUE(PastaInstalacao::aplica_argumentos(args2));
    EXPECT_EQ(PastaInstalacao::biblioteca_bureau(), "/opt/b/libVeluneSkt.so");
    QStringList sem_valor{"x", "--pasta"};
    EXPECT_FALSE(PastaInstalacao::aplica_argumentos(sem_valor));

    // Both sources must be cleared to reach the last choice, the executable's own folder. It also
    // keeps this test's folders from leaking into later tests.
    PastaInstalacao::define(QString());
    qunsetenv("QUIRAL_HOME");
    // No QCoreApplication here: the running test program's folder.
    EXPECT_EQ(PastaInstalacao::raiz(),
              QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string()));
}
