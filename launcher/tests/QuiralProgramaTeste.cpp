// The built Quiral program, run as the operator runs it, against a stand-in main program.
#include "BancoInstalado.h"
#include "db/esquema/tests/Catalogo.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(QuiralPrograma, MigraUmaInstalacaoNovaEIniciaOZelvoSemArgumentos) {
    lancador::teste::InstalacaoTemporaria inst;
    inst.programa_substituto("Zelvo", "zelvo", fs::perms::owner_all);
    const QString mensagens = QString::fromStdString(inst.caminho("mensagens.txt").string());

    QProcess quiral;
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QUIRAL_HOME", QString::fromStdString(inst.pasta().string()));
    ambiente.insert("QUIRAL_MENSAGENS", mensagens);   // a box would be recorded, never shown
    quiral.setProcessEnvironment(ambiente);
    quiral.setProcessChannelMode(QProcess::ForwardedChannels);
    quiral.start(QString::fromStdString((lancador::teste::pasta_programas() / "Quiral").string()), {});
    ASSERT_TRUE(quiral.waitForFinished(120000)) << quiral.errorString().toStdString();
    EXPECT_EQ(quiral.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quiral.exitCode(), 0);

    EXPECT_EQ(inst.espera_inicio(), "zelvo 0");
    EXPECT_FALSE(fs::exists(mensagens.toStdString())) << inst.le("mensagens.txt");
    auto conexao = inst.conecta();
    EXPECT_EQ(esquema::teste::linhas(conexao->transacao(), "SELECT DT_VERSAO FROM PARAM"),
              std::vector<std::string>{"2007-06-18"});
}

}  // namespace
