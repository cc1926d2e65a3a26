// The desktop entry's start script: a failed first start or upgrade is told in Portuguese, with
// the installation's folder. A stand-in quiralctl that fails plays the real one.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Puts the real start script from the source tree in one folder with a quiralctl that always fails
// and a version file.
class QuiralInicia : public quiralctl::teste::PastaTemporaria {
protected:
    void SetUp() override {
        PastaTemporaria::SetUp();
        programas = raiz / "opt";
        fs::create_directories(programas);
        // Needs QUIRAL_SRC to name the source tree; a file that is not found makes copy_file
        // throw, and the test fails in SetUp.
        fs::copy_file(fs::path(qEnvironmentVariable("QUIRAL_SRC").toStdString()) / "packaging" / "quiral-inicia",
                      programas / "quiral-inicia");
        // It echoes its arguments to standard error, so a failing test shows how the script called
        // it.
        std::ofstream(programas / "quiralctl") << "#!/bin/sh\necho \"falhou: $*\" >&2\nexit 1\n";
        // A file written by ofstream has no execute permission, and the script could not start it.
        fs::permissions(programas / "quiralctl", fs::perms::owner_all);
        std::ofstream(programas / "VERSAO") << "1.0.2\n";
    }
    // Runs the script through sh, which needs no execute permission on it, with QUIRAL_HOME
    // leading to the test's folder instead of the user's own installation.
    quiralctl::teste::Execucao inicia() {
        QProcess processo;
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QUIRAL_HOME", em_qt(pasta));
        processo.setProcessEnvironment(ambiente);
        processo.start("/bin/sh", {em_qt(programas / "quiral-inicia")});
        processo.waitForFinished(60000);
        return {processo.exitCode(), processo.readAllStandardOutput().toStdString(),
                processo.readAllStandardError().toStdString()};
    }
    fs::path programas;
};

TEST_F(QuiralInicia, PrimeiraInstalacaoQueFalhaDitaEmPortugues) {
    const auto r = inicia();
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("quiral-inicia: Não foi possível criar a instalação em " + pasta.string() + "."),
              std::string::npos)
        << r.erro;
}

TEST_F(QuiralInicia, AtualizacaoDosProgramasQueFalhaDitaEmPortugues) {
    // A database file and a recorded package version of 1.0.1, against 1.0.2 beside the script,
    // make this an upgrade and not a first start. The file's content does not matter, as the
    // failing quiralctl never opens it.
    fs::create_directories(pasta / "Tabelas");
    std::ofstream(pasta / "Tabelas" / "Dados.gdb") << "banco";
    std::ofstream(pasta / ".versao-pacote") << "1.0.1\n";
    const auto r = inicia();
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("quiral-inicia: Não foi possível atualizar os programas em " + pasta.string() + "."),
              std::string::npos)
        << r.erro;
}

}  // namespace
