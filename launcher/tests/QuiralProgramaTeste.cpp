// The built Quiral program, run as the operator runs it, against a stand-in main program.
#include "launcher/tests/apoio/BancoInstalado.h"
#include "db/esquema/tests/apoio/Catalogo.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

namespace fs = std::filesystem;

QProcessEnvironment ambiente_quiral(const lancador::teste::InstalacaoTemporaria& inst, const QString& mensagens) {
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QUIRAL_HOME", QString::fromStdString(inst.pasta().string()));
    ambiente.insert("QUIRAL_MENSAGENS", mensagens);   // a box would be recorded, never shown
    return ambiente;
}

QString programa_quiral() {
    return QString::fromStdString((lancador::teste::pasta_programas() / "Quiral").string());
}

// True once the process handles SIGHUP itself, which Quiral sets up right after connecting.
bool trata_sighup(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("SigCgt:")) return linha.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGHUP - 1));
    return false;
}

// Attachments to the database other than `conexao` itself.
int outras_conexoes(db::Conexao& conexao) {
    return std::stoi(esquema::teste::linhas(conexao.transacao(),
                                            "SELECT COUNT(*) FROM MON$ATTACHMENTS\n"
                                            "WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                         .at(0));
}

// The database is free once the launcher is gone: nobody else is attached to it.
void confere_banco_solto(const lancador::teste::InstalacaoTemporaria& inst) {
    auto conexao = inst.conecta();
    {
        auto outra = inst.conecta();   // the count does see another process's attachment
        conexao->transacao().commit();
        conexao->transacao().inicia();
        EXPECT_EQ(outras_conexoes(*conexao), 1);
    }
    conexao->transacao().commit();
    conexao->transacao().inicia();
    EXPECT_EQ(outras_conexoes(*conexao), 0);
}

TEST(QuiralPrograma, MigraUmaInstalacaoNovaEIniciaOZelvoSemArgumentos) {
    lancador::teste::InstalacaoTemporaria inst;
    inst.programa_substituto("Zelvo", "zelvo", fs::perms::owner_all);
    const QString mensagens = QString::fromStdString(inst.caminho("mensagens.txt").string());

    QProcess quiral;
    quiral.setProcessEnvironment(ambiente_quiral(inst, mensagens));
    quiral.setProcessChannelMode(QProcess::ForwardedChannels);
    quiral.start(programa_quiral(), {});
    ASSERT_TRUE(quiral.waitForFinished(120000)) << quiral.errorString().toStdString();
    EXPECT_EQ(quiral.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quiral.exitCode(), 0);

    EXPECT_EQ(inst.espera_inicio(), "zelvo 0");
    EXPECT_FALSE(fs::exists(mensagens.toStdString())) << inst.le("mensagens.txt");
    auto conexao = inst.conecta();
    EXPECT_EQ(esquema::teste::linhas(conexao->transacao(), "SELECT DT_VERSAO FROM PARAM"),
              std::vector<std::string>{"2007-06-18"});
}

// A failed step leaves the window open for the operator; a signal still ends it.
TEST(QuiralPrograma, SigtermComAJanelaAbertaDepoisDeUmaFalhaEncerra) {
    lancador::teste::InstalacaoTemporaria inst;
    inst.programa_substituto("Zelvo", "zelvo", fs::perms::owner_all);
    {
        auto conexao = inst.conecta();
        conexao->transacao().executa_direto("UPDATE PARAM SET DT_VERSAO = '07/07/2005'");
        conexao->transacao().executa_direto("CREATE TABLE LOGIN (COD_LOGIN INTEGER)");
        conexao->transacao().commit();
    }
    const QString mensagens = QString::fromStdString(inst.caminho("mensagens.txt").string());
    QProcess quiral;
    quiral.setProcessEnvironment(ambiente_quiral(inst, mensagens));
    quiral.start(programa_quiral(), {});
    ASSERT_TRUE(quiral.waitForStarted());
    // Both error boxes recorded (the step's, then the error's): the window is what is left.
    const auto caixas = [&] { return QString::fromStdString(inst.le("mensagens.txt")).count('\n'); };
    for (int i = 0; i < 600 && caixas() < 2 && quiral.state() == QProcess::Running; ++i) QThread::msleep(100);
    ASSERT_EQ(caixas(), 2) << inst.le("mensagens.txt");
    ASSERT_EQ(quiral.state(), QProcess::Running) << "the window stays after a failed step";
    ASSERT_TRUE(trata_sighup(quiral.processId()));

    ::kill(static_cast<pid_t>(quiral.processId()), SIGTERM);
    const bool terminou = quiral.waitForFinished(30000);
    if (!terminou) quiral.kill();
    ASSERT_TRUE(terminou) << "SIGTERM left Quiral running";
    EXPECT_EQ(quiral.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quiral.exitCode(), 128 + SIGTERM);
    EXPECT_FALSE(inst.iniciado());
    confere_banco_solto(inst);
}

// Right after connecting Quiral swaps files and runs every step of an old database; a signal
// then ends it promptly, between two steps or after it has started the main program, and
// leaves the database free either way.
TEST(QuiralPrograma, SigtermLogoDepoisDeConectarEncerraESoltaOBanco) {
    lancador::teste::InstalacaoTemporaria inst;
    inst.programa_substituto("Zelvo", "zelvo", fs::perms::owner_all);
    const QString mensagens = QString::fromStdString(inst.caminho("mensagens.txt").string());
    QProcess quiral;
    quiral.setProcessEnvironment(ambiente_quiral(inst, mensagens));
    quiral.start(programa_quiral(), {});
    ASSERT_TRUE(quiral.waitForStarted());
    bool pronto = false;
    for (int i = 0; i < 60000 && !pronto && quiral.state() == QProcess::Running; ++i) {
        pronto = trata_sighup(quiral.processId());
        if (!pronto) QThread::usleep(500);
    }
    ASSERT_TRUE(pronto) << "Quiral never got past its connection";

    ::kill(static_cast<pid_t>(quiral.processId()), SIGTERM);
    const bool terminou = quiral.waitForFinished(30000);
    if (!terminou) quiral.kill();
    ASSERT_TRUE(terminou) << "SIGTERM left Quiral running";
    EXPECT_EQ(quiral.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(quiral.exitCode() == 128 + SIGTERM || quiral.exitCode() == 0) << quiral.exitCode();
    EXPECT_FALSE(fs::exists(mensagens.toStdString())) << "no error box: " << inst.le("mensagens.txt");
    confere_banco_solto(inst);
}

}  // namespace
