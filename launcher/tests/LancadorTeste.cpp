/*
 * Runs the launcher against temporary installations and checks its outcome together with what it
 * leaves behind: files, database version, message boxes and whether the main program started. The
 * tests pin down the order of the work: connect, swap the downloaded files, migrate, let the
 * database go, start the program. Each failure or stop must leave the later stages undone. Boxes
 * are either scripted beforehand or, where the text holds the engine's own words, recorded and
 * examined afterwards.
 */
#include "launcher/tests/apoio/BancoInstalado.h"
#include "launcher/Lancador.h"
#include "db/esquema/tests/apoio/Catalogo.h"
#include "db/OrientacaoErro.h"
#include "shell/comum/MensagemRoteiro.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using lancador::Desfecho;
using lancador::teste::InstalacaoTemporaria;

constexpr auto com_execucao = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
// The mode a download arrives with: readable by owner and group, no run bit, so the swap has to
// add it.
constexpr auto sem_execucao = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

// Records every box, for texts that carry the engine's own words.
class Gravador : public quiral::Mensagem {
public:
    // Answers Ok at once, so the launcher goes on without an operator and the test reads the boxes
    // later.
    quiral::Botao mostra(const quiral::Caixa& caixa) override {
        caixas.push_back(caixa);
        return quiral::Botao::Ok;
    }
    std::vector<quiral::Caixa> caixas;
};

// The fixture shares its name with the class under test, which is why the tests spell out
// lancador::Lancador.
class Lancador : public testing::Test {
protected:
    // Old installed files, and the three downloads the update left beside them.
    void prepara_downloads() {
        // The word given here comes back from espera_inicio(), so "novo 0" or "antigo 0" tells
        // which of the two programs was started.
        inst.programa_substituto("Zelvo", "antigo", com_execucao);
        inst.programa_substituto("atualiza_quiral", "novo", sem_execucao);
        inst.escreve("libVeluneSkt.so", "biblioteca antiga");
        fs::permissions(inst.caminho("libVeluneSkt.so"), com_execucao);
        inst.escreve("libVeluneSkt.nll", "biblioteca nova");
        fs::permissions(inst.caminho("libVeluneSkt.nll"), sem_execucao);
        inst.escreve("Imagem/Inicial.bmp", "imagem antiga");
        inst.escreve("Imagem/Inicial.nmp", "imagem nova");
    }
    std::string dt_versao() {
        // Opens a connection of its own, so it sees only what the launcher committed.
        auto conexao = inst.conecta();
        return esquema::teste::linhas(conexao->transacao(), "SELECT DT_VERSAO FROM PARAM").at(0);
    }
    static bool executavel(const fs::path& caminho) {
        return (fs::status(caminho).permissions() & fs::perms::owner_exec) != fs::perms::none;
    }

    // Declared before the installation, so it is in place while that is built and is destroyed
    // after it.
    quiral::RoteiroInstalado roteiro;
    InstalacaoTemporaria inst;
};

TEST_F(Lancador, TrocaOsTresArquivosMigraEIniciaONovoPrograma) {
    prepara_downloads();

    // The launcher is a temporary, destroyed when this statement ends, so the checks below run
    // after it is gone.
    EXPECT_EQ(lancador::Lancador(inst.pasta()).executa(), Desfecho::iniciado);

    EXPECT_EQ(inst.espera_inicio(), "novo 0");
    for (const char* baixado : {"atualiza_quiral", "libVeluneSkt.nll", "Imagem/Inicial.nmp"})
        EXPECT_FALSE(fs::exists(inst.caminho(baixado))) << baixado;
    EXPECT_EQ(inst.le("libVeluneSkt.so"), "biblioteca nova");
    EXPECT_EQ(inst.le("Imagem/Inicial.bmp"), "imagem nova");
    EXPECT_TRUE(executavel(inst.caminho("Zelvo")));
    EXPECT_TRUE(executavel(inst.caminho("libVeluneSkt.so")));
    // The image is swapped like the other two but is not marked as executable in the swap list, so
    // no run bit is added.
    EXPECT_FALSE(executavel(inst.caminho("Imagem/Inicial.bmp")));
    EXPECT_EQ(dt_versao(), "2007-06-18");   // and the database was let go
}

// A link planted under a download's name is never put in place: the installed file stays a
// file of the installation, and the link goes.
TEST_F(Lancador, LinkNoNomeDeUmDownloadNaoETrocado) {
    inst.programa_substituto("Zelvo", "antigo", com_execucao);
    inst.escreve("libVeluneSkt.so", "biblioteca instalada");
    // The link's target lies in the temporary folder too, but under a name that no swap uses.
    const fs::path fora = inst.caminho("fora-da-instalacao.so");
    inst.escreve("fora-da-instalacao.so", "de fora");
    fs::create_symlink(fora, inst.caminho("libVeluneSkt.nll"));

    EXPECT_EQ(lancador::Lancador(inst.pasta()).executa(), Desfecho::iniciado);
    EXPECT_EQ(inst.espera_inicio(), "antigo 0");
    EXPECT_FALSE(fs::is_symlink(inst.caminho("libVeluneSkt.so")));
    // The link is refused before the installed file is deleted; the other order would leave the
    // installation without its library.
    EXPECT_EQ(inst.le("libVeluneSkt.so"), "biblioteca instalada");
    // symlink_status looks at the link itself; a plain exists() would follow it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(inst.caminho("libVeluneSkt.nll"))));
    // Removing a link must not remove or change the file it points to.
    EXPECT_EQ(inst.le("fora-da-instalacao.so"), "de fora");
}

// Absent downloads are simply skipped, so the installed program is the one started.
TEST_F(Lancador, SemDownloadsSoMigraEInicia) {
    inst.programa_substituto("Zelvo", "antigo", com_execucao);
    EXPECT_EQ(lancador::Lancador(inst.pasta()).executa(), Desfecho::iniciado);
    EXPECT_EQ(inst.espera_inicio(), "antigo 0");
}

TEST_F(Lancador, FalhaDeConexaoNaoTrocaNemIniciaNada) {
    prepara_downloads();
    // Points the configuration at a folder that does not exist, so the connection fails before any
    // swap.
    inst.escreve("Quiral.ini", "[Servidor]\nEndereco=" + inst.caminho("naoexiste").string() + "\n");
    auto gravador = std::make_unique<Gravador>();
    // Taken before the recorder is moved: the move hands over the pointer, not the object, so the
    // reference still reaches the recorded boxes.
    const auto& caixas = gravador->caixas;
    quiral::Mensagem::instala(std::move(gravador));

    EXPECT_EQ(lancador::Lancador(inst.pasta()).executa(), Desfecho::sem_conexao);

    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].tipo, quiral::TipoCaixa::Erro);
    EXPECT_EQ(caixas[0].titulo, "Atenção");
    // Only the opening is compared, since the reason that follows depends on the engine and the
    // path.
    EXPECT_TRUE(caixas[0].texto.startsWith("Não foi possível estabelecer conexão com o servidor.\n\n"))
        << caixas[0].texto.toStdString();
    // The downloads must still be there, so that a later start that does connect can put them in
    // place.
    EXPECT_TRUE(fs::exists(inst.caminho("atualiza_quiral")));
    EXPECT_TRUE(fs::exists(inst.caminho("libVeluneSkt.nll")));
    EXPECT_TRUE(fs::exists(inst.caminho("Imagem/Inicial.nmp")));
    EXPECT_EQ(inst.le("Imagem/Inicial.bmp"), "imagem antiga");
    EXPECT_FALSE(inst.iniciado());
    EXPECT_EQ(dt_versao(), "2005-06-02");
}

TEST_F(Lancador, SemArquivoDeConfiguracaoUsaAContaDeAdministrador) {
    fs::remove(inst.caminho("Quiral.ini"));
    roteiro->espera(quiral::TipoCaixa::Erro, "Atenção",
                    QString::fromStdString("Não foi possível estabelecer conexão com o servidor.\n\nO arquivo de configuração " +
                                           inst.caminho("Quiral.ini").string() + " não existe."));

    lancador::Lancador l(inst.pasta());
    EXPECT_FALSE(l.conecta());
    // The connection data is filled in even though conecta() failed: with no configuration the
    // launcher falls back to Firebird's administrator account.
    EXPECT_EQ(l.dados_conexao().parametros,
              (std::vector<std::string>{"user_name=SYSDBA", "password=masterkey"}));
    EXPECT_FALSE(l.motivo_falha().empty());
}

TEST_F(Lancador, UsuarioDaConfiguracaoEntraNaConexao) {
    // The key is written with the single byte E1, an accented a in Latin-1, so this also checks
    // that the file is not read as UTF-8.
    inst.escreve("Quiral.ini", "[Servidor]\nEndereco=" + inst.caminho("Tabelas").string() +
                                   "\nUsu\xE1rio=OPERADOR\nSenha=segredo\n");
    lancador::Lancador l(inst.pasta());
    EXPECT_TRUE(l.conecta());
    // The configuration names only the folder; the launcher adds the database's file name.
    EXPECT_EQ(l.dados_conexao().nome, inst.caminho("Tabelas/Dados.gdb").string());
    EXPECT_EQ(l.dados_conexao().parametros,
              (std::vector<std::string>{"user_name=OPERADOR", "password=segredo"}));
    EXPECT_TRUE(l.conexao().transacao().ativa());
}

TEST_F(Lancador, MigracaoQueFalhaMostraAMensagemEOErroENaoInicia) {
    prepara_downloads();
    std::string erro_do_motor;
    {
        auto conexao = inst.conecta();
        auto& t = conexao->transacao();
        // Puts the database just before the step of 08/07/2005, and the LOGIN table made next
        // collides with the one that step creates.
        t.executa_direto("UPDATE PARAM SET DT_VERSAO = '07/07/2005'");
        t.executa_direto("CREATE TABLE LOGIN (COD_LOGIN INTEGER)");
        // Keeps the prepared state, so the rollback below undoes only the failed probe.
        t.commit_retaining();
        try {   // the engine's own words for the failure the step will meet
            // Provokes the same failure here, so the expected text comes from the engine in use
            // and is not written into the test.
            t.executa_direto("CREATE TABLE LOGIN (COD_LOGIN INTEGER,LOGIN VARCHAR(10),NOME_USUARIO VARCHAR(60))");
        } catch (const db::ErroBanco& e) {
            erro_do_motor = e.what();
        }
        t.rollback();
    }
    ASSERT_FALSE(erro_do_motor.empty());
    roteiro->espera(quiral::TipoCaixa::Erro, "Estrutura",
                    "Problemas na atualização do banco de dados de 08/07/2005.");
    // A failed migration shows two boxes: one names the date of the step, the other carries the
    // engine's error.
    roteiro->espera(quiral::TipoCaixa::Erro, "Quiral", QString::fromStdString(erro_do_motor));

    EXPECT_EQ(lancador::Lancador(inst.pasta()).executa(), Desfecho::falha_migracao);

    EXPECT_TRUE(roteiro->cumprido()) << roteiro->pendentes().toStdString();
    EXPECT_FALSE(inst.iniciado());
    EXPECT_FALSE(fs::exists(inst.caminho("atualiza_quiral")));   // the swaps came first
    // The failing step was rolled back with its version, so the database stays at the date set
    // above.
    EXPECT_EQ(dt_versao(), "2005-07-07");
}

// Asked to stop (a signal, in the program) after connecting or between two steps: the work
// stops there, the database is let go and the main program is not started.
TEST_F(Lancador, InterrompidoSoltaOBancoENaoIniciaNada) {
    struct Caso { int perguntas_antes; bool trocou; const char* versao; };
    // With 0 the first question already gets a yes, so nothing is swapped or migrated. With 3,
    // questions 0, 1 and 2 get a no and the fourth stops the run, with the library swapped and the
    // version at 2005-06-08.
    for (const Caso c : {Caso{0, false, "2005-06-02"}, Caso{3, true, "2005-06-08"}}) {   // 3: connect, step 1, step 2
        InstalacaoTemporaria instalacao;
        instalacao.programa_substituto("Zelvo", "antigo", com_execucao);
        instalacao.escreve("libVeluneSkt.nll", "biblioteca nova");
        lancador::Lancador l(instalacao.pasta());
        bool conectado_ao_avisar = false;
        // Records the state at the moment of the call, since the connection is closed again by the
        // time executa() returns.
        l.ao_conectar = [&] { conectado_ao_avisar = l.conexao().conectada(); };
        int perguntas = 0;
        l.interrompe = [&] { return perguntas++ >= c.perguntas_antes; };

        EXPECT_EQ(l.executa(), Desfecho::interrompido) << c.versao;

        EXPECT_TRUE(conectado_ao_avisar) << c.versao;
        // The launcher object is still alive here, so it was executa() that let the database go,
        // not the destructor.
        EXPECT_FALSE(l.conexao().conectada()) << c.versao;
        // Only the download was written for this installation, so the installed name exists only
        // if the swap took place.
        EXPECT_EQ(fs::exists(instalacao.caminho("libVeluneSkt.so")), c.trocou) << c.versao;
        auto conexao = instalacao.conecta();
        EXPECT_EQ(esquema::teste::linhas(conexao->transacao(), "SELECT DT_VERSAO FROM PARAM"),
                  std::vector<std::string>{c.versao});
        EXPECT_FALSE(instalacao.iniciado()) << c.versao;
    }
    EXPECT_TRUE(roteiro->caixas().empty()) << "stopping is not an error";
}

// The box says which file or database failed and why, under the sentence the operators know.
struct CasoSemConexao {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* nome;
    // Damages a sound installation before the launcher looks at it.
    std::function<void(InstalacaoTemporaria&)> estraga;
    // A function and not a plain list, because the expected texts contain paths known only once
    // the installation exists.
    std::function<std::vector<std::string>(InstalacaoTemporaria&)> trechos;   // all in the box's text
};

class SemConexao : public testing::TestWithParam<CasoSemConexao> {};

TEST_P(SemConexao, CaixaDizQualArquivoEPorQue) {
    InstalacaoTemporaria inst;
    GetParam().estraga(inst);
    auto gravador = std::make_unique<Gravador>();
    const auto& gravadas = gravador->caixas;
    quiral::Mensagem::instala(std::move(gravador));
    lancador::Lancador l(inst.pasta());
    EXPECT_FALSE(l.conecta());
    // Copied while the recorder is still installed: gravadas refers into it, and the next line
    // takes it out of use.
    const auto caixas = gravadas;
    quiral::Mensagem::instala(nullptr);

    ASSERT_EQ(caixas.size(), 1u);
    const std::string texto = caixas[0].texto.toStdString();
    // A search from the end limited to position 0 succeeds only when the text begins with the
    // sentence.
    EXPECT_EQ(texto.rfind(std::string(lancador::texto_sem_conexao) + "\n\n", 0), 0u) << texto;
    for (const auto& trecho : GetParam().trechos(inst)) EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
    EXPECT_NE(l.motivo_falha(), "");   // the same reason, for a console
    // The first character is left out, so the reason may begin differently in the box, for
    // instance in upper or lower case.
    EXPECT_NE(texto.find(l.motivo_falha().substr(1)), std::string::npos) << texto;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SemConexao,
    testing::Values(
        CasoSemConexao{"PastaDoBancoInexistente",
                       [](InstalacaoTemporaria& i) {
                           i.escreve("Quiral.ini", "[Servidor]\nEndereco=" + i.caminho("naoexiste").string() + "\n");
                       },
                       [](InstalacaoTemporaria& i) -> std::vector<std::string> {
                           return {"O banco de dados " + i.caminho("naoexiste/Dados.gdb").string() + " não pôde ser aberto.",
                                   db::orientacao::arquivo_inexistente};
                       }},
        CasoSemConexao{"ConfiguracaoDanificada",
                       [](InstalacaoTemporaria& i) { i.escreve("Quiral.ini", std::string("\x01\x02\xff[Serv\0idor\x7f", 14)); },
                       [](InstalacaoTemporaria& i) -> std::vector<std::string> {
                           // The damaged file is built with an explicit length of 14, because it
                           // holds a zero byte that would otherwise end the string early. Its
                           // section name is broken, so the database folder cannot be found.
                           return {"O arquivo de configuração " + i.caminho("Quiral.ini").string() +
                                   " não indica a pasta do banco de dados (seção \"Servidor\", chave \"Endereco\")",
                                   "danificado"};
                       }},
        CasoSemConexao{"ConfiguracaoQueNaoSeLe",
                       [](InstalacaoTemporaria& i) {
                           fs::remove(i.caminho("Quiral.ini"));
                           // A folder under the configuration's name exists but cannot be read as
                           // a file, which must give a different reason from a missing one.
                           fs::create_directory(i.caminho("Quiral.ini"));
                       },
                       [](InstalacaoTemporaria& i) -> std::vector<std::string> {
                           return {"O arquivo de configuração " + i.caminho("Quiral.ini").string() + " não pôde ser lido."};
                       }},
        CasoSemConexao{"ArquivoQueNaoEBanco",
                       [](InstalacaoTemporaria& i) {
                           fs::rename(i.caminho("Tabelas/Dados.gdb"), i.caminho("Tabelas/Dados.antigo"));
                           // The path is right and the file opens, but its 20000 bytes are not a
                           // database, so the advice must differ from that for a missing file.
                           i.escreve("Tabelas/Dados.gdb", std::string(20000, 'x'));
                       },
                       [](InstalacaoTemporaria& i) -> std::vector<std::string> {
                           return {"O banco de dados " + i.caminho("Tabelas/Dados.gdb").string() + " não pôde ser aberto.",
                                   db::orientacao::nao_e_banco};
                       }}),
    [](const testing::TestParamInfo<CasoSemConexao>& caso) { return std::string(caso.param.nome); });

}  // namespace
