// quiralctl diagnostico on real installations: a healthy one, and one with an open page, an old
// backup and a database server that is not running.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <QDate>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using simulador::teste::ProcessoSimulador;

// Each test starts from an installation brought to the current database version, then adds its own
// pages, backup record and bureau address before running diagnostico as a separate process.
class Diagnostico : public quiralctl::teste::InstalacaoComSenha {
protected:
    void SetUp() override {
        InstalacaoComSenha::SetUp();
        // The base class may have failed to install; returning avoids a second, misleading failure
        // from migra.
        if (HasFatalFailure()) return;
        // Without this step the items "versão do banco" and "índices do histórico" could not come
        // out OK, since migra is what applies the steps and creates the history indexes.
        ASSERT_EQ(roda({"migra", "--pasta", q(pasta)}).codigo, 0);
    }
    // Stores the simulator's address in the installation through the bureau command itself. The
    // port belongs to the given simulator, so call this again for each new one. The ASSERT ends
    // only this helper, not the test that called it.
    void aponta(const ProcessoSimulador& simulador) {
        ASSERT_EQ(roda({"bureau", "--pasta", q(pasta), "--host", "127.0.0.1", "--porta",
                        QString::fromStdString(simulador.porta()), "--operador", "11001", "--senha-operador", "demo"})
                      .codigo,
                  0);
    }
    // Writes just the log row of a finished backup; no copy is made on disk. The age that
    // diagnostico reports comes from the date given here.
    void backup_em(const QDate& dia) {
        const auto c = conecta();
        db::Comando ins(c->transacao(),
                        "INSERT INTO BACKUP_LOG (DATA, INICIO, TERMINO, STATUS, COD_USUARIO) "
                        "VALUES (:DATA, '10:00:00', '10:01:00', 'Concluído com sucesso', 1)");
        ins.define("DATA", db::Data{dia.year(), dia.month(), dia.day()});
        ins.executa();
        // diagnostico runs in another process with its own connection, and would not see the row
        // without the commit.
        c->transacao().commit();
    }
    // The line of `item`, or empty.
    static std::string linha(const std::string& saida, const std::string& item) {
        std::istringstream texto(saida);
        // The first line containing the item between spaces wins. A line for "versão do banco"
        // also contains " banco ", so asking for "banco" gives the right answer only while that
        // item is printed before the other.
        for (std::string l; std::getline(texto, l);)
            if (l.find(" " + item + " ") != std::string::npos) return l;
        return {};
    }
};

TEST_F(Diagnostico, InstalacaoSaudavelSaiZeroComTudoOk) {
    ProcessoSimulador simulador;
    aponta(simulador);
    // Owner-only access is set explicitly because create_directories leaves an existing folder's
    // mode alone and gives a new one whatever the umask allows.
    for (const char* privada : {"Consulta", "Backup"}) {
        fs::create_directories(pasta / privada);
        fs::permissions(pasta / privada, fs::perms::owner_all);
    }
    std::ofstream(pasta / "Consulta" / "nc_1.htm") << "<html></html>";
    // A page created by ofstream usually comes out readable by others, which is exactly what the
    // next test uses to get a FALHA.
    fs::permissions(pasta / "Consulta" / "nc_1.htm", fs::perms::owner_read | fs::perms::owner_write);
    backup_em(QDate::currentDate());

    const auto r = roda({"diagnostico", "--pasta", q(pasta)});
    EXPECT_EQ(r.codigo, 0) << r.saida << r.erro;
    // rfind(text, 0) == 0 means "starts with". An item that is not printed at all gives an empty
    // line, which does not start with OK, so it fails here too.
    for (const char* item : {"instalação", "Implantacao.ini", "pasta Consulta", "banco", "versão do banco",
                             "índices do histórico", "cópia de segurança", "bureau", "atualização"})
        EXPECT_EQ(linha(r.saida, item).rfind("OK", 0), 0u) << item << "\n" << r.saida;
    EXPECT_NE(linha(r.saida, "bureau").find("conexão aberta"), std::string::npos) << r.saida;
    // Only a connection: the bureau saw no request, so nothing was charged.
    EXPECT_NE(simulador.estado().find("requisicoes=0"), std::string::npos) << simulador.estado();
}

// Two failures and one warning at once: the failures decide the exit code, 1. Once they are put
// right the same installation gives 3, and then 0 with a looser limit.
TEST_F(Diagnostico, PaginaAbertaEBackupAntigoEBureauParado) {
    fs::create_directories(pasta / "Consulta");
    // Mode 0644, set just below, lets the group and others read the page; the report must name
    // this file.
    std::ofstream(pasta / "Consulta" / "nc_7.htm") << "<html></html>";
    ::chmod((pasta / "Consulta" / "nc_7.htm").c_str(), 0644);
    backup_em(QDate::currentDate().addDays(-10));
    // The backup folder is made private so that the age of the copy is the only thing left to
    // complain about.
    fs::create_directories(pasta / "Backup");
    fs::permissions(pasta / "Backup", fs::perms::owner_all);
    {
        // The simulator lives only inside these braces. Its port stays recorded in the
        // installation after it stops, which gives an address that was valid and now has nobody
        // listening.
        ProcessoSimulador simulador;
        aponta(simulador);
    }   // stopped: its port now refuses

    const auto r = roda({"diagnostico", "--pasta", q(pasta)});
    EXPECT_EQ(r.codigo, 1) << r.saida;
    const std::string consulta = linha(r.saida, "pasta Consulta");
    EXPECT_EQ(consulta.rfind("FALHA", 0), 0u) << r.saida;
    EXPECT_NE(consulta.find("nc_7.htm"), std::string::npos) << consulta;
    const std::string backup = linha(r.saida, "cópia de segurança");
    EXPECT_EQ(backup.rfind("AVISO", 0), 0u) << r.saida;
    EXPECT_NE(backup.find("(10 dia(s))"), std::string::npos) << backup;
    EXPECT_EQ(linha(r.saida, "bureau").rfind("FALHA", 0), 0u) << r.saida;
    // One item's failure does not spread: the database is still checked and reported as OK.
    EXPECT_EQ(linha(r.saida, "banco").rfind("OK", 0), 0u) << r.saida;

    // Only the old backup left: warnings alone give 3; a looser limit makes it OK.
    ::chmod((pasta / "Consulta" / "nc_7.htm").c_str(), 0600);
    ::chmod((pasta / "Consulta").c_str(), 0700);
    // The stopped simulator's address is still recorded, so the new one has to be pointed to
    // before the bureau can pass.
    ProcessoSimulador outro;
    aponta(outro);
    // Ten days is over the default limit and gives a warning; with 30 allowed, the same row is
    // within the limit.
    EXPECT_EQ(roda({"diagnostico", "--pasta", q(pasta)}).codigo, 3);
    EXPECT_EQ(roda({"diagnostico", "--pasta", q(pasta), "--dias-backup", "30"}).codigo, 0);
}

TEST_F(Diagnostico, ServidorDeBancoParadoEFalhaComOMotivo) {
    // A database server address on a loopback port nobody listens on.
    std::string ini;
    {
        // The whole file is read and the stream closed by the end of this block, before the same
        // file is truncated and written again.
        std::ifstream f(pasta / "Quiral.ini");
        ini.assign(std::istreambuf_iterator<char>(f), {});
    }
    const auto pos = ini.find("Endereco=");
    ASSERT_NE(pos, std::string::npos) << ini;
    // Only the text up to the line break is replaced, so the settings after it stay on their own
    // lines. If Endereco were the last line without a break, the replacement would run to the end
    // of the text.
    const auto fim = ini.find('\n', pos);
    // Firebird's form is host/port:path, so this asks for port 1 on the local machine and keeps
    // the same Tabelas folder.
    ini.replace(pos, fim - pos, "Endereco=127.0.0.1/1:" + (pasta / "Tabelas").string());
    std::ofstream(pasta / "Quiral.ini", std::ios::trunc) << ini;

    const auto r = roda({"diagnostico", "--pasta", q(pasta)});
    EXPECT_EQ(r.codigo, 1) << r.saida;
    const std::string banco = linha(r.saida, "banco");
    EXPECT_EQ(banco.rfind("FALHA", 0), 0u) << r.saida;
    // "FALHA banco" has 11 characters, so the line must be longer than 21: enough to show that a
    // reason follows, without fixing its wording.
    EXPECT_GT(banco.size(), std::string("FALHA banco").size() + 10) << "the engine's reason is said: " << banco;
    // The bureau's address is kept in the PARAM table, so with the database out of reach there is
    // nothing to connect to; the item is still listed, as not checked.
    EXPECT_NE(linha(r.saida, "bureau").find("não conferido"), std::string::npos) << r.saida;
}

// With no folder the database item is not printed at all, rather than printed as a failure;
// linha() returns empty for it.
TEST_F(Diagnostico, PastaInexistenteFalhaSemTentarOBanco) {
    const auto r = roda({"diagnostico", "--pasta", q(raiz / "nao-existe")});
    EXPECT_EQ(r.codigo, 1) << r.saida << r.erro;
    EXPECT_NE(r.saida.find("não existe"), std::string::npos) << r.saida;
    EXPECT_EQ(linha(r.saida, "banco"), "");
}

// What a command writes to standard error is also in the installation's log.
TEST_F(Diagnostico, ErroDoComandoFicaNoLogDaInstalacao) {
    // "muitos" is not a number, so this is a usage error with code 2, and even that must reach the
    // log.
    const auto r = roda({"diagnostico", "--pasta", q(pasta), "--dias-backup", "muitos"});
    EXPECT_EQ(r.codigo, 2);
    std::ifstream f(pasta / "Log" / "quiral.log");
    // Reads the whole file. A log that was never created gives an empty string, and the search
    // below then fails.
    const std::string log{std::istreambuf_iterator<char>(f), {}};
    EXPECT_NE(log.find("quiralctl diagnostico: quiralctl diagnostico: --dias-backup: informe um número de dias"),
              std::string::npos)
        << log;
}

}  // namespace
