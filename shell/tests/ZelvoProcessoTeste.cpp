// The Zelvo program itself, as a process: it refuses to start without the bureau link library,
// and with a complete installation it reaches the sign-on dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"

namespace {

// getenv gives null for an unset variable and a path cannot be built from null, hence the test
// first.
const std::filesystem::path BIN = std::getenv("QUIRAL_BIN") ? std::getenv("QUIRAL_BIN") : "";

// A run that did not finish has codigo -1 and "timeout" in erro. caixas holds the text of the
// message file, or nothing if it could not be opened.
struct Resultado {
    int codigo;
    QString erro;
    QString caixas;
};

QProcessEnvironment ambiente_zelvo(const std::filesystem::path& pasta, const QString& mensagens) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUIRAL_HOME", QString::fromStdString(pasta.string()));
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QUIRAL_MENSAGENS", mensagens);
    return ambiente;
}

Resultado executa_zelvo(const std::filesystem::path& pasta, const QStringList& extras = {}) {
    const QString mensagens = QString::fromStdString((pasta / "caixas.txt").string());
    QProcessEnvironment ambiente = ambiente_zelvo(pasta, mensagens);
    // Splits at the first '=' only, so a value may itself contain '='. These entries go in last
    // and replace earlier ones of the same name.
    for (const QString& e : extras) ambiente.insert(e.section('=', 0, 0), e.section('=', 1));
    QProcess zelvo;
    zelvo.setProcessEnvironment(ambiente);
    zelvo.start(QString::fromStdString((BIN / "Zelvo").string()), {});
    // Gives the child end-of-file on standard input, so it cannot block waiting to read from the
    // test.
    zelvo.closeWriteChannel();
    // Also false when the program could not be started, so a missing executable gives the same
    // "timeout" result.
    if (!zelvo.waitForFinished(60000)) {
        zelvo.kill();
        zelvo.waitForFinished();
        return {-1, "timeout", {}};
    }
    QFile arquivo(mensagens);
    QString caixas;
    if (arquivo.open(QIODevice::ReadOnly)) caixas = QString::fromUtf8(arquivo.readAll());
    return {zelvo.exitCode(), QString::fromUtf8(zelvo.readAllStandardError()), caixas};
}

TEST(ZelvoProcesso, SemABibliotecaDoBureauRecusaPartir) {
    AmbienteZelvo amb;
    const auto r = executa_zelvo(amb.pasta());
    EXPECT_EQ(r.codigo, 1) << r.erro.toStdString();
    EXPECT_TRUE(r.caixas.startsWith("erro\tQuiral\tA biblioteca de comunicação")) << r.caixas.toStdString();
    EXPECT_TRUE(r.caixas.contains("libVeluneSkt.so")) << r.caixas.toStdString();
}

TEST(ZelvoProcesso, ComInstalacaoCompletaChegaAoDialogoDeAcesso) {
    AmbienteZelvo amb;
    const auto biblioteca = BIN / "libVeluneSkt.so";
    ASSERT_TRUE(std::filesystem::exists(biblioteca)) << "build the VeluneSkt target first";
    std::filesystem::copy_file(biblioteca, amb.pasta() / "libVeluneSkt.so");
    // Nobody answers the dialog here, so the test counts on this variable for a run that reports
    // partida_ms= and ends by itself.
    const auto r = executa_zelvo(amb.pasta(), {"QUIRAL_MEDE_PARTIDA=1"});
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString() << r.caixas.toStdString();
    EXPECT_TRUE(r.erro.contains("partida_ms=")) << r.erro.toStdString();
    EXPECT_EQ(r.caixas, "") << "no box on the way to the sign-on";
}

// True once the process has its own SIGHUP handler, which Zelvo installs after connecting.
bool trata_sighup(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    // SigCgt is a hexadecimal mask with signal n at bit n-1. SIGHUP is 1, so bit 0 is tested: a
    // mask ending in 4001 gives true, one ending in 4000 (SIGTERM alone) gives false.
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("SigCgt:")) return linha.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGHUP - 1));
    return false;
}

TEST(ZelvoProcesso, SigtermNoDialogoDeAcessoEncerraOPrograma) {
    AmbienteZelvo amb;
    std::filesystem::copy_file(BIN / "libVeluneSkt.so", amb.pasta() / "libVeluneSkt.so");
    QProcess zelvo;
    zelvo.setProcessEnvironment(
        ambiente_zelvo(amb.pasta(), QString::fromStdString((amb.pasta() / "caixas.txt").string())));
    zelvo.start(QString::fromStdString((BIN / "Zelvo").string()), {});
    ASSERT_TRUE(zelvo.waitForStarted());
    // Polls for about 30 seconds at most. A SIGTERM sent too early could meet the default action
    // and kill the process before the code under test is in place.
    for (int i = 0; i < 300 && !trata_sighup(zelvo.processId()); ++i) QThread::msleep(100);
    ASSERT_TRUE(trata_sighup(zelvo.processId())) << "Zelvo never got past its connection";

    ::kill(static_cast<pid_t>(zelvo.processId()), SIGTERM);
    const bool terminou = zelvo.waitForFinished(30000);
    // Must come before the assertion, which leaves the test at once on failure and would skip the
    // kill.
    if (!terminou) zelvo.kill();
    ASSERT_TRUE(terminou) << "SIGTERM left Zelvo running";
    // QProcess reports death by a signal as CrashExit, so this passes only if the program handled
    // SIGTERM and exited by itself.
    EXPECT_EQ(zelvo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zelvo.exitCode(), 0);
}

}  // namespace
