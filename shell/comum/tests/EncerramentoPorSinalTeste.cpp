// The orderly end on SIGTERM, SIGINT and SIGHUP, in the three states a program can be in.
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

struct Caso {
    const char* modo;
    int sinal;
    int codigo;
};

void PrintTo(const Caso& c, std::ostream* s) { *s << c.modo << "/" << c.sinal; }

// Built beside this test program.
QString ajudante_sinal() {
    return QString::fromStdString(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quiral_ajudante_sinal").string());
}

class EncerramentoPorSinal : public testing::TestWithParam<Caso> {};

TEST_P(EncerramentoPorSinal, TerminaComOCodigoDoEstado) {
    QProcess ajudante;
    ajudante.start(ajudante_sinal(), {GetParam().modo});
    ASSERT_TRUE(ajudante.waitForStarted());
    ASSERT_TRUE(ajudante.waitForReadyRead(30000));
    ASSERT_EQ(ajudante.readLine().trimmed(), "pronto");

    ::kill(static_cast<pid_t>(ajudante.processId()), GetParam().sinal);
    const bool terminou = ajudante.waitForFinished(20000);
    if (!terminou) ajudante.kill();
    ASSERT_TRUE(terminou) << "the signal left the program running";
    EXPECT_EQ(ajudante.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ajudante.exitCode(), GetParam().codigo);
}

INSTANTIATE_TEST_SUITE_P(Estados, EncerramentoPorSinal, testing::Values(
    Caso{"laco", SIGTERM, 7},          // the event loop runs the orderly end
    Caso{"laco", SIGHUP, 7},
    Caso{"passos", SIGINT, 5},         // work between steps sees the request
    Caso{"preso", SIGTERM, 128 + SIGTERM}),   // nobody looks: the deadline ends it
    [](const auto& caso) { return std::string(caso.param.modo) + "_" + std::to_string(caso.param.sinal); });

}  // namespace
