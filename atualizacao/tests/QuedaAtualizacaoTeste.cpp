// A download killed half way (quiralctl atualizacao --verifica, the same check the main program
// runs): nothing under a name the launcher swaps, the installed dates kept, and the next check
// fetches the release whole.
#include "atualizacao/tests/apoio/ReleaseTeste.h"
#include "launcher/tests/apoio/BancoInstalado.h"
#include "shell/comum/Implantacao.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;

QString quiralctl() { return QString::fromStdString((lancador::teste::pasta_programas() / "quiralctl").string()); }

// Runs quiralctl on the test's install folder and returns its exit code, or -1 when it does not
// finish within 120000 ms. In that case saida keeps whatever it held before.
int roda(const lancador::teste::InstalacaoTemporaria& inst, const QStringList& argumentos, std::string* saida = nullptr) {
    QProcess p;
    p.start(quiralctl(), argumentos + QStringList{"--pasta", QString::fromStdString(inst.pasta().string())});
    // With its input closed, a child that reads from it gets end of file instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) return -1;
    // Standard output comes first and standard error after it, whatever order they were written
    // in. A test that compares the whole text therefore also requires that nothing else was
    // printed on either.
    if (saida) *saida = (p.readAllStandardOutput() + p.readAllStandardError()).toStdString();
    return p.exitCode();
}

// Reads the date through a new connection, since another process writes it. Month and day carry no
// leading zero, so 5 March 2026 reads "2026-3-5"; a null date reads "<null>".
std::string data_aplicativo2(const lancador::teste::InstalacaoTemporaria& inst) {
    auto c = inst.conecta();
    db::Comando s(c->transacao(), "SELECT DT_APLICATIVO2 FROM PARAM");
    s.abre();
    s.proximo();
    const auto d = s.data("DT_APLICATIVO2");
    return d ? std::to_string(d->ano) + "-" + std::to_string(d->mes) + "-" + std::to_string(d->dia) : "<null>";
}

// The child process receives only the folder on its command line, so the server, the login and the
// public key reach it through this settings file.
void aponta_para(const lancador::teste::InstalacaoTemporaria& inst, const ServidorAtualizacao& servidor) {
    quiral::Implantacao implantacao(inst.caminho("Implantacao.ini"));
    implantacao.grava(quiral::chaves::atualizacao_servidor, servidor.endereco);
    implantacao.grava(quiral::chaves::atualizacao_porta, std::to_string(servidor.porta));
    implantacao.grava(quiral::chaves::atualizacao_usuario, servidor.usuario);
    implantacao.grava(quiral::chaves::atualizacao_senha, servidor.senha);
    implantacao.grava(quiral::chaves::atualizacao_chave_publica, servidor.chave_publica);
}

TEST(AtualizacaoQueda, DownloadMortoNaoDeixaArquivoATrocarEARepeticaoConclui) {
    lancador::teste::InstalacaoTemporaria inst;
    // The later "<null>" check relies on this step leaving DT_APLICATIVO2 empty.
    ASSERT_EQ(roda(inst, {"migra"}), 0);
    teste::ReleaseTeste release;
    // 6 << 20 is 6,291,456 bytes. At the 2,097,152 passed to servidor() below, the transfer lasts
    // long enough to be caught in the middle.
    const std::string programa(6 << 20, 'q');
    release.escreve("atualiza_quiral", programa);
    release.publica("2026-12-10 07:00:00");
    const ServidorAtualizacao servidor = release.servidor(2 << 20);   // about three seconds
    aponta_para(inst, servidor);

    QProcess verificacao;
    verificacao.start(quiralctl(), {"atualizacao", "--verifica", "--pasta", QString::fromStdString(inst.pasta().string())});
    ASSERT_TRUE(verificacao.waitForStarted());
    const fs::path parcial = inst.caminho("atualiza_quiral.parcial");
    // Polls for at most 300 x 20 ms, or 6 seconds. It waits for a size above zero, not just for
    // the name, so that the kill lands after data has reached the disk; the size is asked only
    // once the file exists.
    for (int i = 0; i < 300 && !(fs::exists(parcial) && fs::file_size(parcial) > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(parcial)) << "the download did not start";
    verificacao.kill();   // SIGKILL, in the middle of the transfer
    // The process has to be gone before its files are examined, or it could still be writing them.
    verificacao.waitForFinished();
    // Confirms that the kill came before the end of the transfer; with a complete file the checks
    // below would prove nothing about an interruption.
    EXPECT_LT(fs::file_size(parcial), programa.size());
    EXPECT_FALSE(fs::exists(inst.caminho("atualiza_quiral")));
    EXPECT_EQ(data_aplicativo2(inst), "<null>");

    std::string saida;
    // The partial file of the killed run is still in the folder here, so this run also shows that
    // a leftover does not get in the way.
    ASSERT_EQ(roda(inst, {"atualizacao", "--verifica"}, &saida), 0) << saida;
    EXPECT_EQ(teste::le_arquivo(inst.caminho("atualiza_quiral")), programa);
    EXPECT_FALSE(fs::exists(parcial));
    EXPECT_EQ(data_aplicativo2(inst), "2026-12-10");
    // A third run finds the recorded date level with the release, which shows that the second one
    // completed its record.
    ASSERT_EQ(roda(inst, {"atualizacao", "--verifica"}, &saida), 0);
    EXPECT_EQ(saida, "nenhuma versão nova\n");
}

// SIGTERM or SIGINT while a server trickles the release: the check ends at once, with nothing
// left to swap and the installed dates kept.
TEST(AtualizacaoQueda, SinalEncerraODownloadSemNadaATrocar) {
    // Each signal gets its own installation and release, so files left by the first cannot hide or
    // cause a failure in the second.
    for (const int sinal : {SIGTERM, SIGINT}) {
        lancador::teste::InstalacaoTemporaria inst;
        ASSERT_EQ(roda(inst, {"migra"}), 0);
        teste::ReleaseTeste release;
        release.escreve("Quiral", "q");
        // At a couple of bytes a second, 4000 bytes take over half an hour, so the process cannot
        // end within the waits below by finishing its download. The one-byte Quiral is there to be
        // complete by then.
        release.escreve("atualiza_quiral", std::string(4000, 'q'));
        release.publica("2026-12-10 07:00:00");
        aponta_para(inst, release.servidor(2));

        QProcess verificacao;
        verificacao.start(quiralctl(),
                          {"atualizacao", "--verifica", "--pasta", QString::fromStdString(inst.pasta().string())});
        ASSERT_TRUE(verificacao.waitForStarted());
        // Only the name is waited for this time, for up to 1500 x 20 ms, or 30 seconds.
        const fs::path parcial = inst.caminho("atualiza_quiral.parcial");
        // Created when its transfer starts (its first bytes stay in the write buffer).
        for (int i = 0; i < 1500 && !fs::exists(parcial); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(fs::exists(parcial)) << "the download did not start";
        ::kill(static_cast<pid_t>(verificacao.processId()), sinal);
        ASSERT_TRUE(verificacao.waitForFinished(60000)) << "signal " << sinal << " left the check running";
        EXPECT_NE(verificacao.exitCode(), 0);
        // Quiral had already arrived whole when the signal came, and it has to go as well: half a
        // release must not be swapped in.
        for (const char* nome : {"Quiral", "Quiral.parcial", "atualiza_quiral", "atualiza_quiral.parcial"})
            EXPECT_FALSE(fs::exists(inst.caminho(nome))) << nome << " after signal " << sinal;
        EXPECT_EQ(data_aplicativo2(inst), "<null>");
    }
}

// A second release published the same day, later: installed too, and then nothing is new.
TEST(AtualizacaoQueda, SegundaVersaoDoMesmoDiaEInstalada) {
    lancador::teste::InstalacaoTemporaria inst;
    ASSERT_EQ(roda(inst, {"migra"}), 0);
    teste::ReleaseTeste release;
    release.escreve("atualiza_quiral", "primeira");
    release.publica("2026-12-10 07:00:00");
    aponta_para(inst, release.servidor());
    std::string saida;
    ASSERT_EQ(roda(inst, {"atualizacao", "--verifica"}, &saida), 0) << saida;
    EXPECT_EQ(teste::le_arquivo(inst.caminho("atualiza_quiral")), "primeira");
    fs::remove(inst.caminho("atualiza_quiral"));   // swapped in by the launcher meanwhile

    release.escreve("atualiza_quiral", "segunda, da tarde");
    // Eight hours later on the same day. The day in PARAM is equal for both releases, so the hour
    // of the installed one has to be known from elsewhere for this to count as newer.
    release.publica("2026-12-10 15:00:00");
    ASSERT_EQ(roda(inst, {"atualizacao", "--verifica"}, &saida), 0) << saida;
    EXPECT_EQ(teste::le_arquivo(inst.caminho("atualiza_quiral")), "segunda, da tarde") << saida;
    // The day alone does not show that the second release was recorded; the next run, which finds
    // nothing new, does.
    EXPECT_EQ(data_aplicativo2(inst), "2026-12-10");
    ASSERT_EQ(roda(inst, {"atualizacao", "--verifica"}, &saida), 0);
    EXPECT_EQ(saida, "nenhuma versão nova\n");
}

}  // namespace
}  // namespace atualizacao
