#include "db/tests/apoio/BancoTemporario.h"
#include "db/tests/apoio/ProcessoFilho.h"

#include <gtest/gtest.h>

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

// The engine root is per user; the lock folder is machine-wide, so processes whose roots differ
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
