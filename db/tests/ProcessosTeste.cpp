#include "db/tests/apoio/BancoTemporario.h"
#include "db/tests/apoio/ProcessoFilho.h"

#include "db/MotorBanco.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace db {
namespace {

using teste::BancoTemporario;
using teste::executa_processo;

// QUIRAL_BIN, or the build's bin/ beside this test's own folder.
std::string pasta_dos_programas() {
    if (const char* bin = std::getenv("QUIRAL_BIN")) return bin;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin").string();
}

// Several programs of one machine (launcher, main program, command-line tool, tools) open
// the same embedded database file while this process holds it open.
class OutroProcesso : public ::testing::Test {
protected:
    void SetUp() override {
        banco.executa("CREATE TABLE T (V VARCHAR(20))");
        banco.executa("INSERT INTO T VALUES ('do teste')");
    }

    std::vector<std::string> valores() {
        std::vector<std::string> r;
        Comando c(banco.transacao(), "SELECT V FROM T ORDER BY V");
        c.abre();
        while (c.proximo()) r.push_back(c.texto("V"));
        return r;
    }

    BancoTemporario banco;
};

TEST_F(OutroProcesso, ProgramaDaCamadaLeEGravaNoMesmoArquivo) {
    auto r = executa_processo({pasta_dos_programas() + "/quiral_db_auxiliar", banco.arquivo(), "do auxiliar"});
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_NE(r.saida.find("lido do teste\n"), std::string::npos) << r.saida;
    EXPECT_EQ(valores(), (std::vector<std::string>{"do auxiliar", "do teste"}));
}

// The engine root may differ between processes of one user; the lock folder does not, so they
// still share the file safely. A root others could write to is refused: it decides which
// plugins the engine loads.
TEST_F(OutroProcesso, RaizDoMotorCriadaSobDemandaERecusadaSeGravavelPorOutros) {
    auto pasta = banco.pasta() / "runtime";
    std::filesystem::create_directories(pasta / "aberta" / "quiral-firebird");
    std::filesystem::permissions(pasta / "aberta" / "quiral-firebird", std::filesystem::perms::all);
    std::filesystem::create_directories(pasta / "nova");
    const std::string programa = pasta_dos_programas() + "/quiral_db_auxiliar";

    auto recusado = executa_processo({programa, banco.arquivo(), "recusado"}, "",
                                     {"XDG_RUNTIME_DIR=" + (pasta / "aberta").string()});
    EXPECT_EQ(recusado.codigo, 1) << recusado.saida;
    EXPECT_NE(recusado.saida.find("gravável por outros"), std::string::npos) << recusado.saida;

    auto novo = executa_processo({programa, banco.arquivo(), "raiz nova"}, "",
                                 {"XDG_RUNTIME_DIR=" + (pasta / "nova").string()});
    ASSERT_EQ(novo.codigo, 0) << novo.saida;
    auto raiz = pasta / "nova" / "quiral-firebird";
    EXPECT_TRUE(std::filesystem::exists(raiz / "firebird.conf"));
    EXPECT_TRUE(std::filesystem::exists(raiz / "intl" / "libfbintl.so"));
    EXPECT_EQ(std::filesystem::status(raiz).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(valores(), (std::vector<std::string>{"do teste", "raiz nova"}));
}

// The engine's own lock folder belongs to its group: an ordinary user could not attach at all.
// Ours is private to the user and found without any variable, so a process started from
// another session (other runtime folder, no FIREBIRD_LOCK) meets this one in it.
TEST_F(OutroProcesso, PastaDeTravasDoUsuarioIndependeDoAmbiente) {
    namespace fs = std::filesystem;
    const fs::path travas = pasta_de_travas();
    const char* definida = std::getenv("FIREBIRD_LOCK");
    ASSERT_NE(definida, nullptr);
    EXPECT_EQ(std::string(definida), travas.string());
    struct stat st{};
    ASSERT_EQ(lstat(travas.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs::exists(travas / "fb_init"));

    fs::create_directories(banco.pasta() / "outra-sessao");
    auto r = executa_processo({"env", "-u", "FIREBIRD_LOCK", "-u", "FIREBIRD",
                               "XDG_RUNTIME_DIR=" + (banco.pasta() / "outra-sessao").string(),
                               pasta_dos_programas() + "/quiral_db_auxiliar", banco.arquivo(), "outra sessao"});
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_EQ(valores(), (std::vector<std::string>{"do teste", "outra sessao"}));
}

TEST_F(OutroProcesso, IsqlComOAmbienteDaCamadaLeEGrava) {
    auto r = executa_processo({"isql-fb", "-q", "-user", "SYSDBA", "-ch", "UTF8", banco.arquivo()},
                              "INSERT INTO T VALUES ('do isql');\nCOMMIT;\n"
                              "SELECT 'CONTAGEM=' || COUNT(*) FROM T;\n");
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_NE(r.saida.find("CONTAGEM=2"), std::string::npos) << r.saida;
    EXPECT_EQ(valores(), (std::vector<std::string>{"do isql", "do teste"}));
}

TEST_F(OutroProcesso, SemOAmbienteDaCamadaOMotorPadraoRecusaOArquivo) {
    // Shows what the shared root is for: the system's default engine mode wants the file alone.
    std::string comando = "env -u FIREBIRD isql-fb -q -user SYSDBA " + banco.arquivo() +
                          " </dev/null 2>&1";
    FILE* p = popen(comando.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string saida;
    char bloco[512];
    while (size_t n = fread(bloco, 1, sizeof bloco, p)) saida.append(bloco, n);
    pclose(p);
    EXPECT_NE(saida.find("incompatible"), std::string::npos) << saida;
}

}  // namespace
}  // namespace db
