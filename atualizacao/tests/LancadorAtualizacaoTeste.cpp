// End to end: a newer main program published and signed, fetched by the update check into the
// install folder, swapped in by the real launcher on its next start, and the new one started.
#include "atualizacao/VerificacaoAtualizacao.h"
#include "atualizacao/tests/apoio/ReleaseTeste.h"
#include "launcher/tests/apoio/BancoInstalado.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;

class SemProgresso : public AoBaixar {
    void inicio(const ArquivoGerenciado&, int64_t) override {}
    bool bloco(int64_t) override { return true; }
    void fim() override {}
};

// The stand-in main program of a release: records "<marca> <argc>" like the launcher tests' one.
std::string programa(const std::string& marca) {
    // The line is written to a .tmp name and then renamed within the same folder, so a reader
    // waiting for zelvo-iniciado never sees it half written. The shell expands $# to the number of
    // arguments received.
    return "#!/bin/sh\npasta=$(dirname \"$0\")\necho \"" + marca +
           " $#\" > \"$pasta/zelvo-iniciado.tmp\"\nmv \"$pasta/zelvo-iniciado.tmp\" \"$pasta/zelvo-iniciado\"\n";
}

TEST(AtualizacaoPonta, ONovoProgramaBaixadoETrocadoPeloLancadorEIniciado) {
    lancador::teste::InstalacaoTemporaria inst;
    inst.escreve("Zelvo", programa("zelvo antigo"));
    // The script needs its execute bit to be started as a program.
    fs::permissions(inst.caminho("Zelvo"), fs::perms::owner_all);
    inst.escreve("libVeluneSkt.so", "biblioteca antiga");

    teste::ReleaseTeste release;
    release.escreve("atualiza_quiral", programa("zelvo novo"));
    release.escreve("libVeluneSkt.so", "biblioteca nova");
    release.publica("2026-12-10 07:00:00");

    // Older than the release of 10 December in all four fields, so both published files count as
    // outdated.
    const db::Data instalada{2026, 1, 1};
    const DatasInstaladas datas{instalada, instalada, instalada, instalada};
    VerificacaoAtualizacao verificacao(release.servidor(), inst.pasta());
    ASSERT_TRUE(Ha_versao_nova(datas, verificacao.Verifica()));
    SemProgresso progresso;
    verificacao.Baixa(datas, progresso);
    verificacao.Fecha();
    ASSERT_TRUE(fs::exists(inst.caminho("atualiza_quiral")));
    // The library waits under the .nll name beside the old .so until the launcher swaps it.
    ASSERT_TRUE(fs::exists(inst.caminho("libVeluneSkt.nll")));

    auto ambiente = QProcessEnvironment::systemEnvironment();
    // Lets the Qt launcher run on a machine with no display.
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QUIRAL_HOME", QString::fromStdString(inst.pasta().string()));
    ambiente.insert("QUIRAL_MENSAGENS", QString::fromStdString(inst.caminho("mensagens.txt").string()));
    QProcess quiral;
    quiral.setProcessEnvironment(ambiente);
    quiral.setProcessChannelMode(QProcess::ForwardedChannels);
    quiral.start(QString::fromStdString((lancador::teste::pasta_programas() / "Quiral").string()), {});
    // Up to two minutes for the launcher itself; the program it starts is waited for separately,
    // in espera_inicio().
    ASSERT_TRUE(quiral.waitForFinished(120000));
    EXPECT_EQ(quiral.exitCode(), 0);

    // "novo" shows that the swap came before the start, and the 0 that no argument was passed on.
    EXPECT_EQ(inst.espera_inicio(), "zelvo novo 0");
    EXPECT_FALSE(fs::exists(inst.caminho("atualiza_quiral")));
    EXPECT_FALSE(fs::exists(inst.caminho("libVeluneSkt.nll")));
    // The old name now holds the new bytes, so the .nll was moved into place and not just deleted.
    EXPECT_EQ(inst.le("libVeluneSkt.so"), "biblioteca nova");
    // If a message was recorded, its text is printed with the failure.
    EXPECT_FALSE(fs::exists(inst.caminho("mensagens.txt"))) << inst.le("mensagens.txt");
}

}  // namespace
}  // namespace atualizacao
