// The built quiralctl, run as an administrator runs it.
#include "launcher/tests/apoio/BancoInstalado.h"
#include "db/esquema/tests/apoio/Catalogo.h"
#include "quiralctl/DesenhoImagemInicial.h"
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "db/SenhaCifrada.h"
#include "db/tabelas/Param.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"

#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using lancador::teste::InstalacaoTemporaria;

using quiralctl::teste::Execucao;

// An empty quiral_home adds no QUIRAL_HOME to the variables passed on, which is different from
// passing it with an empty value. `entrada` is what the program reads from standard input.
Execucao quiralctl(const QStringList& argumentos, const QString& quiral_home = {},
                   const QByteArray& entrada = {}) {
    quiralctl::teste::Variaveis variaveis;
    if (!quiral_home.isEmpty()) variaveis.emplace_back("QUIRAL_HOME", quiral_home);
    return quiralctl::teste::Roda_quiralctl(argumentos, entrada, variaveis);
}

// A fresh folder for an installation that does not exist yet.
class PastaNova : public quiralctl::teste::PastaTemporaria {};

// Goes through everything a single instala leaves behind: folders, settings, secrets, opening
// image, programs and a database already at the current version.
TEST_F(PastaNova, InstalaCriaAInstalacaoCompleta) {
    // The folder is given with a slash at the end. The paths checked below must not carry it
    // twice: Endereco is expected as the folder plus "/Tabelas", and DIR_TRABALHO with exactly one
    // slash at its end.
    const auto r = quiralctl({"instala", em_qt(pasta) + "/"});
    ASSERT_EQ(r.codigo, 0) << r.erro;

    for (const char* sub : {"Imagem", "Consulta", "Backup", "Tabelas"})
        EXPECT_TRUE(fs::is_directory(pasta / sub)) << sub;
    // The answer pages hold third parties' credit data.
    EXPECT_EQ(fs::status(pasta / "Consulta").permissions() & fs::perms::all, fs::perms::owner_all);

    const quiral::ArquivoConfiguracao ini(em_qt(pasta / "Quiral.ini"));
    EXPECT_EQ(ini.Le_ini("Servidor", "Endereco"), em_qt(pasta / "Tabelas"));
    EXPECT_EQ(ini.Le_ini("Tela", "Resolucao"), "1024x768");
    EXPECT_EQ(ini.Le_ini("Pagina", "Tamanho_papel"), "A4");

    // Only the owner may read this file, because it holds the database administrator's password
    // and the installation's keys, all in plain text.
    EXPECT_EQ(fs::status(pasta / "Implantacao.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const quiral::Implantacao implantacao(pasta / "Implantacao.ini");
    EXPECT_EQ(implantacao.valor("Banco", "Usuario_admin"), "SYSDBA");
    // The database administrator's password is the installation's own, never the engine's default.
    EXPECT_TRUE(std::regex_match(implantacao.valor("Banco", "Senha_admin"), std::regex("[a-z]{24}")));
    // The patterns fix length and alphabet, not the values, which differ in each installation. The
    // site key's 64 hexadecimal digits stand for 32 bytes.
    EXPECT_TRUE(std::regex_match(implantacao.chave_senha(), std::regex("[a-z]{11}")));
    EXPECT_TRUE(std::regex_match(implantacao.valor("Seguranca", "Chave_site"), std::regex("[0-9a-f]{64}")));

    // An image that cannot be read as BMP has size 0 x 0, so this one comparison covers both the
    // format and the dimensions.
    const QImage imagem(em_qt(pasta / "Imagem/Inicial.bmp"), "BMP");
    EXPECT_EQ(imagem.size(), QSize(quiralctl::largura_imagem_inicial, quiralctl::altura_imagem_inicial));

    for (const char* programa : {"Quiral", "quiralctl"}) {
        EXPECT_TRUE((fs::status(pasta / programa).permissions() & fs::perms::owner_exec) != fs::perms::none)
            << programa;
    }

    auto conexao = conecta();
    const QDate hoje = QDate::currentDate();
    // linhas() gives one string per row with the columns joined by "|". The date 2007-06-18 is the
    // version that migra prints as 18/06/2007, so nothing is left to migrate after instala.
    EXPECT_EQ(esquema::teste::linhas(conexao->transacao(), "SELECT DIR_TRABALHO, DIR_IMAGEM, DT_VERSAO FROM PARAM"),
              std::vector<std::string>{pasta.string() + "/|" + pasta.string() + "/Imagem/|2007-06-18"})
        << "brought to the current version";
    // The comparison is with the complete list, so ADMIN must be the only user, and included
    // today.
    EXPECT_EQ(esquema::teste::linhas(conexao->transacao(), "SELECT NOME, DT_INCLUSAO FROM USUARIO"),
              std::vector<std::string>{"ADMIN|" + hoje.toString(Qt::ISODate).toStdString()});
}

// Screens added by the migrations must get their rights for profile 1 as well; otherwise the
// administrator would be shut out of them on a new installation.
TEST_F(PastaNova, InstalaDaAoAdministradorTodasAsTelasInclusiveAsDasMigracoes) {
    const auto r = quiralctl({"instala", em_qt(pasta)});
    ASSERT_EQ(r.codigo, 0) << r.erro;

    auto conexao = conecta();
    // Every screen, and the rights profile 1 holds on it ("-" when it has no row).
    const auto telas = esquema::teste::linhas(
        conexao->transacao(),
        "SELECT T.TELA, COALESCE(P.CONSULTA || P.INCLUSAO || P.ALTERACAO || P.EXCLUSAO, '-')\n"
        "FROM TELAS T LEFT JOIN TELAPERFIL P ON P.TELA = T.TELA AND P.COD_PERFIL = 1\n"
        "ORDER BY T.TELA");
    std::vector<std::string> nomes;
    // Each row reads as "F_LOGIN|TTTT": the name before the bar goes into the list, and the four
    // letters after it are the rights to consult, include, alter and exclude.
    for (const auto& linha : telas) {
        nomes.push_back(linha.substr(0, linha.find('|')));
        EXPECT_EQ(linha.substr(linha.find('|') + 1), "TTTT") << linha;
    }
    // Installed screens and screens that only the migrations bring.
    for (const char* tela : {"F_USUARIO", "F_CONFIG", "F_LOGIN", "F_HISTORICO", "F_REGINCLUSAO", "F_DEFEXCLUSAO"})
        EXPECT_NE(std::find(nomes.begin(), nomes.end(), tela), nomes.end()) << tela;
    // The number announced must match the number of rows in TELAS, so the message cannot be a
    // fixed text.
    EXPECT_NE(r.saida.find("perfil 1 com todos os direitos em " + std::to_string(telas.size()) + " telas"),
              std::string::npos) << r.saida;
}

// A second instala on the same folder must change nothing. A value written to PARAM and the key in
// Implantacao.ini serve as markers: a recreated database or a regenerated file would lose them.
TEST_F(PastaNova, InstalaNaoSobrescreveUmBancoExistente) {
    ASSERT_EQ(quiralctl({"instala", em_qt(pasta)}).codigo, 0);
    // Losing this key would be as bad as losing the database, so it is noted before the second
    // run.
    const std::string chave = quiral::Implantacao(pasta / "Implantacao.ini").chave_senha();
    {
        // The block closes the connection before instala runs again, and the commit makes the
        // marker last beyond it.
        auto c = conecta();
        c->transacao().executa_direto("UPDATE PARAM SET PORTA = '1234'");
        c->transacao().commit();
    }

    const auto r = quiralctl({"instala", em_qt(pasta)});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("já existe um banco de dados em " + (pasta / "Tabelas/Dados.gdb").string()),
              std::string::npos) << r.erro;
    // The temporary connection lives until the end of the statement, long enough for the query.
    EXPECT_EQ(esquema::teste::linhas(conecta()->transacao(), "SELECT PORTA FROM PARAM"),
              std::vector<std::string>{"1234"});
    EXPECT_EQ(quiral::Implantacao(pasta / "Implantacao.ini").chave_senha(), chave);

    // Refreshing the programs of an existing installation is the way to update it.
    fs::remove(pasta / "Quiral");
    // With --programas the existing database is no obstacle, and the program file deleted just
    // above comes back.
    EXPECT_EQ(quiralctl({"instala", "--programas", em_qt(pasta)}).codigo, 0);
    EXPECT_TRUE(fs::exists(pasta / "Quiral"));
}

// The secrets are made for each installation. Equal values here would mean that they are
// constants, and that one site's key opens another's passwords.
TEST_F(PastaNova, DuasInstalacoesTemChavesDiferentes) {
    ASSERT_EQ(quiralctl({"instala", em_qt(raiz / "a")}).codigo, 0);
    ASSERT_EQ(quiralctl({"instala", em_qt(raiz / "b")}).codigo, 0);
    const quiral::Implantacao a(raiz / "a/Implantacao.ini"), b(raiz / "b/Implantacao.ini");
    EXPECT_NE(a.chave_senha(), b.chave_senha());
    EXPECT_NE(a.valor("Banco", "Senha_admin"), b.valor("Banco", "Senha_admin"));
    EXPECT_NE(a.valor("Seguranca", "Chave_site"), b.valor("Seguranca", "Chave_site"));
}

// An administrator's settings put in place beforehand stay, the installation's password included.
TEST_F(PastaNova, InstalaGuardaASenhaDoAdministradorJaDefinida) {
    // Both the folder and Implantacao.ini exist before instala runs, as when an administrator
    // prepares the machine. instala may fill in what is missing but must not replace the password
    // found there.
    fs::create_directories(pasta);
    quiral::Implantacao(pasta / "Implantacao.ini").grava("Banco", "Senha_admin", "dosite");
    ASSERT_EQ(quiralctl({"instala", em_qt(pasta)}).codigo, 0);
    EXPECT_EQ(quiral::Implantacao(pasta / "Implantacao.ini").valor("Banco", "Senha_admin"), "dosite");
}

// A first start that fails (here the engine cannot make its lock folder) leaves no half-made
// installation that the next start would take for a finished one; what was there before stays.
struct InstalacaoFalha {
    // Also becomes the end of the test's name, so it must be unique and made only of ASCII
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // Decides what "leaves nothing behind" means: with false the whole folder must be gone, with
    // true everything except the file that was there before.
    bool pasta_existia;
};

class InstalaQueFalha : public quiralctl::teste::PastaTemporaria,
                        public testing::WithParamInterface<InstalacaoFalha> {};

TEST_P(InstalaQueFalha, NaoDeixaInstalacaoPelaMetade) {
    if (GetParam().pasta_existia) {
        fs::create_directories(pasta);
        quiral::Implantacao(pasta / "Implantacao.ini").grava("Banco", "Senha_admin", "dosite");
    }
    // Nothing can create a folder under /proc, not even root, so the engine fails on any machine
    // regardless of who runs the tests.
    const auto r = quiralctl::teste::Roda_quiralctl({"instala", em_qt(pasta)}, {},
                                                    {{"FIREBIRD_LOCK", "/proc/quiral-sem-travas"}});
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_FALSE(r.erro.empty());
    if (!GetParam().pasta_existia) {
        EXPECT_FALSE(fs::exists(pasta)) << "half-made installation left behind";
        return;
    }
    // Collects every name left in the folder, so that any remainder, and not only the database,
    // shows up in the comparison.
    std::vector<std::string> restantes;
    for (const auto& item : fs::directory_iterator(pasta)) restantes.push_back(item.path().filename().string());
    EXPECT_EQ(restantes, std::vector<std::string>{"Implantacao.ini"});
    // The file must keep its content too, not just its place.
    EXPECT_EQ(quiral::Implantacao(pasta / "Implantacao.ini").valor("Banco", "Senha_admin"), "dosite");
}

INSTANTIATE_TEST_SUITE_P(Casos, InstalaQueFalha,
                         testing::Values(InstalacaoFalha{"pasta_nova", false}, InstalacaoFalha{"pasta_com_implantacao", true}),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

// The second run is the important one: migra may be repeated at any time, and then neither steps
// nor indexes are applied again.
TEST(Migra, MostraCadaPassoEDepoisNaoTemNadaAFazer) {
    InstalacaoTemporaria inst;   // a database as installed, before every step
    const QString pasta = QString::fromStdString(inst.pasta().string());

    const auto primeira = quiralctl({"migra", "--pasta", pasta});
    ASSERT_EQ(primeira.codigo, 0) << primeira.erro;
    // These are samples from the sequence of steps, not the full list.
    for (const char* passo : {"1", "8", "15"})
        EXPECT_NE(primeira.saida.find("passo " + std::string(passo) + " aplicado"), std::string::npos) << passo;
    EXPECT_NE(primeira.saida.find("banco de dados na versão 18/06/2007"), std::string::npos) << primeira.saida;
    for (const char* indice :
         {"IX_CONSULTA_DOCUMENTO", "IX_CONSULTA_DATA_HORA", "IX_CONSULTA_DOCUMENTO_DATA", "IX_CONSULTA_LOGIN_DATA"})
        EXPECT_NE(primeira.saida.find("índice " + std::string(indice) + " criado"), std::string::npos) << indice;

    // Again, through QUIRAL_HOME, while another attachment holds the database open.
    auto outra = inst.conecta();
    // No --pasta here: the second argument of the helper goes out as QUIRAL_HOME, and the command
    // must find the installation from that.
    const auto segunda = quiralctl({"migra"}, pasta);
    EXPECT_EQ(segunda.codigo, 0) << segunda.erro;
    // The complete output is compared, so a stray line about a step or an index would also fail.
    EXPECT_EQ(segunda.saida, "nenhum passo a aplicar\nbanco de dados na versão 18/06/2007\n");
}

TEST_F(PastaNova, BureauApontaAInstalacaoECadastraOOperadorUmaVez) {
    ASSERT_EQ(quiralctl({"instala", em_qt(pasta)}).codigo, 0);
    ASSERT_EQ(quiralctl({"migra", "--pasta", em_qt(pasta)}).codigo, 0);
    // The apostrophe in "s'1" would end an SQL string early if the password were pasted into the
    // statement, so reading it back intact also tests how it is written.
    const QStringList argumentos{"bureau", "--pasta", em_qt(pasta), "--host", "10.1.2.3", "--porta", "8123",
                                 "--operador", "11001", "--senha-operador", "s'1", "--nome", "Operador Demonstração"};
    ASSERT_EQ(quiralctl(argumentos).codigo, 0);
    // Registration stays off until it is asked for; the second run, with --registro sim, turns it
    // on.
    EXPECT_FALSE(quiral::Implantacao(pasta / "Implantacao.ini").registro_habilitado());
    ASSERT_EQ(quiralctl(argumentos + QStringList{"--registro", "sim", "--ca", "/cert/ca.pem"}).codigo,
              0);   // again: updates, no second LOGIN row
    EXPECT_TRUE(quiral::Implantacao(pasta / "Implantacao.ini").registro_habilitado());
    EXPECT_EQ(quiral::Implantacao(pasta / "Implantacao.ini").valor("Bureau", "CA"), "/cert/ca.pem")
        << "the link library reaches the bureau over TLS, checked against this authority";

    auto c = conecta();
    // The password is stored encrypted under the installation's site key.
    const std::string chave = quiral::Implantacao(pasta / "Implantacao.ini").valor("Seguranca", "Chave_site");
    // The columns are read raw, on a connection that was not given the site key, so what is seen
    // is what is stored.
    db::Comando param(c->transacao(), "SELECT HOST, PORTA, USUARIO, SENHA FROM PARAM");
    param.abre();
    ASSERT_TRUE(param.proximo());
    EXPECT_EQ(param.texto("HOST").substr(0, 8), "10.1.2.3");
    EXPECT_EQ(param.texto("PORTA"), "8123");
    EXPECT_EQ(param.texto("USUARIO"), "11001");
    EXPECT_TRUE(db::senha_cifrada(param.texto("SENHA"))) << param.texto("SENHA");
    // The column's name is passed along with the key, "PARAM.SENHA" here and "LOGIN.SENHA" below,
    // though the password is the same one.
    EXPECT_EQ(db::decifra_senha(chave, "PARAM.SENHA", param.texto("SENHA")), "s'1");
    db::Comando login(c->transacao(), "SELECT LOGIN, NOME_USUARIO, SENHA FROM LOGIN");
    login.abre();
    ASSERT_TRUE(login.proximo());
    EXPECT_EQ(login.texto("NOME_USUARIO"), "Operador Demonstração");
    EXPECT_TRUE(db::senha_cifrada(login.texto("SENHA"))) << login.texto("SENHA");
    EXPECT_EQ(db::decifra_senha(chave, "LOGIN.SENHA", login.texto("SENHA")), "s'1");
    // A second row would mean that the repeated command inserted the operator again instead of
    // updating it.
    EXPECT_FALSE(login.proximo());
}

// The operator's password through standard input, never in the process list.
TEST_F(PastaNova, BureauLeASenhaDoOperadorDaEntrada) {
    ASSERT_EQ(quiralctl({"instala", em_qt(pasta)}).codigo, 0);
    // The input ends in a line break, as a typed or piped password does, and the stored password
    // must not include it.
    const auto r = quiralctl({"bureau", "--pasta", em_qt(pasta), "--operador", "11002", "--senha-stdin"}, {},
                             "pela entrada\n");
    ASSERT_EQ(r.codigo, 0) << r.erro;
    auto c = conecta();
    // Le_param and senha_lida take no key as an argument, so the connection has to be given it
    // before they can return the password in the clear.
    c->define_chave_site(quiral::Implantacao(pasta / "Implantacao.ini").valor("Seguranca", "Chave_site"));
    EXPECT_EQ(db::Le_param(c->transacao()).SENHA, "pela entrada");
    db::Comando login(c->transacao(), "SELECT SENHA FROM LOGIN WHERE LOGIN = '11002'");
    login.abre();
    ASSERT_TRUE(login.proximo());
    EXPECT_EQ(db::senha_lida(c->transacao(), "LOGIN.SENHA", login.texto("SENHA")), "pela entrada");
}

// The database is prepared so that exactly one step collides: the version is set to the day before
// the step of 08/07/2005, and a LOGIN table is put in its way.
TEST(Migra, PassoQueFalhaDaSuaMensagemECodigoUm) {
    InstalacaoTemporaria inst;
    {
        auto c = inst.conecta();
        // Day and month are the same number, so the date reads the same in either order.
        c->transacao().executa_direto("UPDATE PARAM SET DT_VERSAO = '07/07/2005'");
        c->transacao().executa_direto("CREATE TABLE LOGIN (COD_LOGIN INTEGER)");
        c->transacao().commit();
    }
    const auto r = quiralctl({"migra", "--pasta", QString::fromStdString(inst.pasta().string())});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("Estrutura: Problemas na atualização do banco de dados de 08/07/2005."),
              std::string::npos) << r.erro;
    // Besides the program's own message, the cause must be told, and the name of the table in the
    // way is the part that can be relied on.
    EXPECT_NE(r.erro.find("LOGIN"), std::string::npos) << r.erro;
}

// A folder that does not exist gives the connection message and code 1, since the command line
// itself is correct.
TEST(Migra, SemBancoDizQueNaoConectou) {
    const auto r = quiralctl({"migra", "--pasta", "/nao/existe/quiral"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("Não foi possível estabelecer conexão com o servidor."), std::string::npos) << r.erro;
}

struct Uso {
    const char* nome;
    QStringList argumentos;
    // The cases use only 0, for help and version, and 2, for wrong usage. Code 1 belongs to work
    // that was started and failed.
    int codigo;
    const char* texto;   // expected in the output (standard output on success, else standard error)
};
// GoogleTest finds this by the argument's type and uses it to show the case by name in a failure;
// without it the structure would be printed as raw bytes.
void PrintTo(const Uso& u, std::ostream* s) { *s << u.nome; }

class UsoDoQuiralctl : public testing::TestWithParam<Uso> {};

TEST_P(UsoDoQuiralctl, CodigoETexto) {
    // QUIRAL_HOME leads to a folder that does not exist, so no case depends on an installation or
    // can touch a real one: the usage must be judged before anything is opened.
    const auto r = quiralctl(GetParam().argumentos, "/nao/existe/quiral");
    EXPECT_EQ(r.codigo, GetParam().codigo) << r.saida << r.erro;
    // Help that was asked for goes to standard output, where it can be piped; complaints go to
    // standard error.
    const auto& onde = GetParam().codigo == 0 ? r.saida : r.erro;
    EXPECT_NE(onde.find(GetParam().texto), std::string::npos) << onde;
}

INSTANTIATE_TEST_SUITE_P(Casos, UsoDoQuiralctl, testing::Values(
    Uso{"sem_comando", {}, 2, "uso: quiralctl <comando>"},
    Uso{"ajuda_geral", {"--help"}, 0, "migra"},
    Uso{"ajuda_por_help", {"help", "migra"}, 0, "uso: quiralctl migra"},
    Uso{"comando_desconhecido", {"apaga"}, 2, "comando desconhecido: apaga"},
    Uso{"ajuda_instala", {"instala", "--help"}, 0, "uso: quiralctl instala"},
    Uso{"ajuda_migra", {"migra", "--help"}, 0, "uso: quiralctl migra"},
    Uso{"ajuda_senha", {"senha", "--help"}, 0, "uso: quiralctl senha USUARIO [--senha-stdin]"},
    Uso{"versao", {"--version"}, 0, "quiralctl "},
    Uso{"opcao_desconhecida", {"instala", "--xyz", "/tmp/x"}, 2, "opção desconhecida: --xyz"},
    Uso{"pastas_demais", {"instala", "/tmp/a", "/tmp/b"}, 2, "argumento a mais"},
    Uso{"migra_com_argumento", {"migra", "agora"}, 2, "argumento a mais: agora"},
    Uso{"bureau_operador_sem_senha", {"bureau", "--operador", "11001"}, 2, "--operador precisa de --senha-stdin"},
    Uso{"bureau_duas_senhas", {"bureau", "--operador", "11001", "--senha-stdin", "--senha-operador", "x"}, 2,
        "use --senha-stdin ou --senha-operador"},
    Uso{"bureau_senha_sem_operador", {"bureau", "--senha-stdin"}, 2, "a senha do operador vai com --operador"},
    Uso{"bureau_registro_talvez", {"bureau", "--registro", "talvez"}, 2, "--registro aceita sim ou nao"},
    Uso{"pasta_sem_valor", {"migra", "--pasta"}, 2, "--pasta precisa de uma pasta"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Versao, AMesmaDoPacote) {
    const auto r = quiralctl({"--version"});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // The build writes the package's version beside the programs' folder; a build without the
    // package's parts has none.
    std::ifstream arquivo(fs::path(qEnvironmentVariable("QUIRAL_BIN").toStdString()) / ".." / "pacote" / "VERSAO");
    std::string versao;
    // A missing or empty version file makes getline fail, and the program is then expected to call
    // itself "desenvolvimento".
    if (!std::getline(arquivo, versao)) versao = "desenvolvimento";
    EXPECT_EQ(r.saida, "quiralctl " + versao + "\n");
    EXPECT_EQ(r.erro, "");
}

// The check is on the layout and not on the wording, so commands may be added or described anew
// without changing this test.
TEST(Ajuda, ListaDeComandosAlinhada) {
    const auto r = quiralctl({"--help"});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    // The 10 is the length of "comandos:" plus its line break, so reading starts at the first
    // command.
    std::istringstream texto(r.saida.substr(r.saida.find("comandos:\n") + 10));
    std::string linha;
    // Collects the column where each description starts; one single value at the end means that
    // they are all aligned.
    std::set<std::size_t> colunas;
    std::size_t comandos = 0;
    // The list ends at the first blank line, so text after it is not taken for commands.
    while (std::getline(texto, linha) && !linha.empty()) {
        ++comandos;
        ASSERT_EQ(linha.rfind("  ", 0), 0u) << linha;
        // The name starts at column 2, after the indent. For "  migra" it fills columns 2 to 6 and
        // fim_nome is 7; the description must then start at column 9 or later.
        const auto fim_nome = linha.find(' ', 2);
        const auto resumo = linha.find_first_not_of(' ', fim_nome);
        EXPECT_GE(resumo - fim_nome, 2u) << linha;
        colunas.insert(resumo);
    }
    // Guards against an empty or misread list, for which the alignment check would say little.
    EXPECT_GE(comandos, 5u) << r.saida;
    EXPECT_EQ(colunas.size(), 1u) << r.saida;
}

#ifdef QUIRALCTL_COM_VALIDA
// Exists only in a build that has validation; the #else branch checks the opposite, so each build
// tests what it really offers.
TEST(Valida, ConfereAsLinhasDaEntrada) {
    ASSERT_NE(quiralctl({"--help"}).saida.find("valida"), std::string::npos) << "built with validation";
    EXPECT_EQ(quiralctl({"valida", "--produto", "9"}).codigo, 2);
    // Two CPF numbers that differ only in the last check digit: the first is valid, the second is
    // not. One bad line is enough for exit code 1, but the good line is still answered with OK.
    const auto r = quiralctl({"valida"}, {}, "11144477735\n11144477736\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.saida.substr(0, 3), "OK\n");
    // One line of answer for each line of input, the rejected one included.
    EXPECT_EQ(std::count(r.saida.begin(), r.saida.end(), '\n'), 2);
}
#else
// Without validation the command is missing from the help and, when typed, is refused as wrong
// usage, like any unknown name.
TEST(Valida, SemValidacaoNoBuildNaoHaOComando) {
    EXPECT_EQ(quiralctl({"--help"}).saida.find("valida"), std::string::npos);
    EXPECT_EQ(quiralctl({"valida"}).codigo, 2);
}
#endif

}  // namespace
