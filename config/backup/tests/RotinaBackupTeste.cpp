// The backup run against a real installation: the engine's backup service, the copies restored,
// the BACKUP_LOG rows, and the main connection attached again after every run.
#include "config/backup/RotinaBackup.h"
#include "config/backup/tests/apoio/RelogioAndando.h"
#include "consulta/telas/tests/apoio/AmbienteConsulta.h"

#include "consulta/resposta/GravaConsulta.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"
#include "shell/nucleo/Permissao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using backup::Destinos;
using backup::ErroBackup;

// Keeps what the routine reports, for the tests to compare. It leaves executa_servico as
// inherited, so the service runs on the test's own thread and the vectors need no lock.
class Registro : public backup::AoBackup {
public:
    void linha(const std::string& texto) override { linhas.push_back(texto); }
    void destino_iniciado(int n) override { destinos.push_back(n); }
    void falha_log(const std::exception& erro) override { falhas_log.push_back(erro.what()); }
    std::vector<std::string> linhas, falhas_log;
    std::vector<int> destinos;
};

class RotinaBackupTeste : public testing::Test {
protected:
    // Declaration order matters: the routine keeps references to the connection, the clock and the
    // recorder, so these are built before it and destroyed after it.
    AmbienteConsulta amb;
    // The expected values depend on this start: INICIO "09:05:00" and the file name
    // "Dados_0703260905.gbk".
    RelogioAndando relogio{QDateTime(QDate(2026, 3, 7), QTime(9, 5))};
    Registro ao;
    // User 1 is the "/1" at the end of each entry returned by log().
    backup::RotinaBackup rotina{{amb.dm().IB_sorvaneconsulta, {"SYSDBA", std::nullopt}, 1, relogio}, ao};

    // Creates the folder as well as naming it. Tests that need a missing folder build the path
    // from amb.pasta() themselves.
    fs::path pasta(const std::string& nome) {
        fs::create_directories(amb.pasta() / nome);
        return amb.pasta() / nome;
    }
    // BACKUP_LOG's statuses in the log list's order (newest first), read on the main connection.
    std::vector<std::string> log() {
        // Rows of one day are told apart by INICIO alone, so the expected order relies on the
        // clock moving on between runs.
        db::Comando s(amb.dm().IBT_sorvaneconsulta(), "SELECT STATUS, COD_USUARIO FROM BACKUP_LOG ORDER BY DATA DESC, INICIO DESC");
        s.abre();
        std::vector<std::string> r;
        while (s.proximo()) r.push_back(s.texto("STATUS") + "/" + s.texto("COD_USUARIO"));
        return r;
    }
    // The copy restored into a new database: its users' names.
    std::vector<std::string> usuarios_restaurados(const fs::path& copia) {
        // The restored database sits beside the copy under the same stem: "Dados.gbk" gives
        // "Dados.gdb".
        const std::string restaurado = (copia.parent_path() / (copia.stem().string() + ".gdb")).string();
        db::ServicoBanco("", {"SYSDBA", std::nullopt}).restaura(copia.string(), restaurado);
        db::Conexao c;
        amb.conecta(c);   // the fixture's account, then the restored file
        c.desconecta();
        c.define_nome(restaurado);
        c.conecta();
        c.transacao().inicia();
        db::Comando s(c.transacao(), "SELECT NOME FROM USUARIO ORDER BY COD_USUARIO");
        s.abre();
        std::vector<std::string> nomes;
        while (s.proximo()) nomes.push_back(s.texto("NOME"));
        return nomes;
    }
};

TEST(RegrasBackup, NomesTextosECaminhos) {
    // The 59 seconds are dropped, not rounded up to the next minute.
    EXPECT_EQ(backup::Nome_arquivo_multiplo(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 59))), "Dados_0703260905.gbk");
    EXPECT_EQ(backup::Texto_destino(2, true), "Local 2 - Realizado.");
    EXPECT_EQ(backup::Texto_destino(4, false), "Local 4 - Não realizado.");
    EXPECT_EQ(backup::Mensagem_falha_destino(3), "Problemas na realização da cópia de segurança no caminho 3.");
    // Empty folders keep their line and number, so the operator sees which destinations are not
    // set.
    EXPECT_EQ(backup::Pergunta_multiplo({"", "/b", "", "/d"}),
              "Deseja realmente iniciar cópia de segurança múltipla em:\r\r1 - \r2 - /b\r3 - \r4 - /d\r");
    EXPECT_EQ(backup::Junta_caminho("/b/", "x.gbk"), "/b/x.gbk");
    EXPECT_EQ(backup::Arquivo_padrao("/q"), "/q/Backup/Dados.gbk");

    struct Caso { std::string nome, servidor, caminho; };
    // The name is cut at its first colon: "srv/3051:/d/Dados.gdb" gives the server "srv/3051",
    // port included, and the path "/d/Dados.gdb". With no colon the server is empty and the whole
    // name is the path.
    for (const auto& c : std::vector<Caso>{{"/q/Tabelas/Dados.gdb", "", "/q/Tabelas/Dados.gdb"},
                                           {"srv:/q/Tabelas/Dados.gdb", "srv", "/q/Tabelas/Dados.gdb"},
                                           {"srv/3051:/d/Dados.gdb", "srv/3051", "/d/Dados.gdb"}}) {
        const auto b = backup::Banco_servico(c.nome);
        EXPECT_EQ(b.servidor, c.servidor) << c.nome;
        EXPECT_EQ(b.caminho, c.caminho) << c.nome;
    }
}

TEST(RegrasBackup, ContaDoServicoNaImplantacao) {
    struct Caso { std::vector<std::pair<std::string, std::string>> linhas; std::string usuario; std::optional<std::string> senha; };
    const std::vector<Caso> casos{
        {{}, "SYSDBA", std::nullopt},
        {{{"Senha", "x"}}, "SYSDBA", std::nullopt},   // a password without its user is not sent
        {{{"Usuario", "BACKUP"}}, "BACKUP", std::nullopt},
        {{{"Usuario", "BACKUP"}, {"Senha", "s3gr3d0"}}, "BACKUP", "s3gr3d0"},
    };
    // The process number keeps test processes running at the same time from sharing the file.
    const fs::path arquivo = fs::temp_directory_path() / ("backup-implantacao-" + std::to_string(::getpid()) + ".ini");
    for (const auto& c : casos) {
        // Each case starts without a file, so keys written for the previous one cannot carry over.
        fs::remove(arquivo);
        quiral::Implantacao implantacao(arquivo);
        for (const auto& [chave, valor] : c.linhas) implantacao.grava("Backup", chave, valor);
        // Read through a second object, so the values checked are those that reached the file.
        const auto conta = backup::Conta_servico(quiral::Implantacao(arquivo));
        EXPECT_EQ(conta.usuario, c.usuario);
        EXPECT_EQ(conta.senha, c.senha);
    }
    // Without a backup account the administrator's is used, password included (a server asks).
    fs::remove(arquivo);
    {
        quiral::Implantacao instalada(arquivo);
        instalada.grava("Banco", "Usuario_admin", "SYSDBA");
        instalada.grava("Banco", "Senha_admin", "masterkey");
    }
    const auto admin = backup::Conta_servico(quiral::Implantacao(arquivo));
    EXPECT_EQ(admin.usuario, "SYSDBA");
    EXPECT_EQ(admin.senha, std::optional<std::string>("masterkey"));
    fs::remove(arquivo);
}

TEST_F(RotinaBackupTeste, SimplesRestauraOsMesmosRegistrosERegistraOLog) {
    // Created before the backup as a marker: finding JOANA in the restored database shows that the
    // copy carries the rows of this installation.
    amb.cria_usuario(7, 1, "JOANA", "X");
    const fs::path copia = pasta("Backup") / "Dados.gbk";
    rotina.Backup_simples(copia.string());
    EXPECT_FALSE(ao.linhas.empty());
    EXPECT_TRUE(amb.dm().IB_sorvaneconsulta.conectada());
    EXPECT_EQ(log(), (std::vector<std::string>{"Concluído com sucesso/1"}));
    db::Comando s(amb.dm().IBT_sorvaneconsulta(), "SELECT DATA, INICIO, TERMINO FROM BACKUP_LOG");
    s.executa();
    EXPECT_EQ(s.texto("DATA"), "2026-03-07");
    EXPECT_EQ(s.texto("INICIO"), "09:05:00");   // before the run, the end after it
    // Compared as text, which follows time order because the fields are zero-padded.
    EXPECT_GT(s.texto("TERMINO"), s.texto("INICIO"));

    const auto nomes = usuarios_restaurados(copia);
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), "JOANA"), nomes.end());
}

TEST_F(RotinaBackupTeste, SimplesQueFalhaRegistraEDeixaAConexaoUtilizavel) {
    // The folder "nao-ha" is never created, so the run is refused before the service is called.
    // The inner try checks the destination number and throws again for EXPECT_THROW to see.
    EXPECT_THROW(
        try { rotina.Backup_simples((amb.pasta() / "nao-ha" / "x.gbk").string()); } catch (const ErroBackup& e) {
            EXPECT_EQ(e.destino(), 0);
            throw;
        },
        ErroBackup);
    EXPECT_EQ(log(), (std::vector<std::string>{"Não concluído/1"}));
    amb.dm().IBT_sorvaneconsulta().commit();   // a plain commit, then the connection at work again
    EXPECT_EQ(amb.dm().Le_param().DIR_TRABALHO, amb.dir_trabalho());
}

// What the program prepares at sign-on and first use: the permission query, the journal
// writer, a read on the main connection. A backup, done or failed, leaves them working, on
// the same attachment.
TEST_F(RotinaBackupTeste, ComandosPreparadosAntesFuncionamDepois) {
    db::Transacao& transacao = amb.dm().IBT_sorvaneconsulta();
    nucleo::ConsultaPermissao permissao(transacao);
    consulta::DiarioConsultas diario(transacao);
    // CURRENT_CONNECTION identifies the attachment. MIN makes it an aggregate, so it can stand
    // beside COUNT without a GROUP BY.
    db::Comando leitura(transacao, "SELECT COUNT(*) AS N, MIN(CURRENT_CONNECTION) AS ANEXO FROM CONSULTA");
    const consulta::ContextoJornal contexto{amb.dir_trabalho(), "5", 1, AmbienteConsulta::OPERADOR};
    int64_t anexo = 0;
    // Uses all three prepared objects once and returns the number of CONSULTA rows. Each call
    // writes one row, so the results 1, 2 and 3 show that the writer still works after a good and
    // a failed backup.
    const auto usa = [&] {
        EXPECT_TRUE(permissao.consulta(1, "F_BACKUP").has_value());
        diario.grava(contexto, consulta::JornalDocumento{"98765432100", "", "", "", ""},
                     QStringLiteral("<html>NADA CONSTA</html>"), relogio);
        leitura.executa();
        // On the first call anexo is still 0 and there is nothing to compare with; later calls
        // must find the same attachment.
        if (anexo) {
            EXPECT_EQ(leitura.inteiro("ANEXO"), anexo);   // not dropped by the backup
        }
        anexo = leitura.inteiro("ANEXO");
        return leitura.inteiro("N");
    };
    EXPECT_EQ(usa(), 1);
    rotina.Backup_simples((pasta("Backup") / "Dados.gbk").string());
    EXPECT_EQ(usa(), 2);
    EXPECT_THROW(rotina.Backup_simples((amb.pasta() / "nao-ha" / "x.gbk").string()), ErroBackup);
    EXPECT_EQ(usa(), 3);
    EXPECT_EQ(log(), (std::vector<std::string>{"Não concluído/1", "Concluído com sucesso/1"}));
}

TEST_F(RotinaBackupTeste, LogQueFalhaLevaAoCaminhoDeFalha) {
    amb.executa("CREATE EXCEPTION E_SO_FALHAS 'só falhas'");
    // Refuses success rows only. "Concluído com sucesso" matches the first test and "Local 1 -
    // Realizado." the second, while "Não concluído" and "Local 1 - Não realizado.", with its small
    // r, go through.
    amb.executa("CREATE TRIGGER T_SO_FALHAS FOR BACKUP_LOG BEFORE INSERT AS BEGIN "
                "IF (NEW.STATUS STARTING WITH 'Concl' OR NEW.STATUS LIKE '% Realizado.') THEN "
                "EXCEPTION E_SO_FALHAS; END");
    EXPECT_THROW(rotina.Backup_simples((pasta("Backup") / "Dados.gbk").string()), ErroBackup);
    const Destinos destinos{pasta("d1").c_str(), pasta("d2").c_str(), "", ""};
    EXPECT_THROW(rotina.Backup_multiplo(destinos), ErroBackup);
    // One refused success row from each backup; the failure rows that followed were accepted and
    // raised no further report.
    EXPECT_EQ(ao.falhas_log.size(), 2u);
    EXPECT_EQ(log(), (std::vector<std::string>{"Local 1 - Não realizado./1", "Não concluído/1"}));
    // The first copy was made, but its refused row stops the run, so destination 2 is never
    // announced.
    EXPECT_EQ(ao.destinos, (std::vector<int>{1}));
}

TEST_F(RotinaBackupTeste, MultiploNosDestinosDefinidosEmOrdem) {
    // Destinations 1 and 3 are empty: they are announced but neither copied, logged nor counted,
    // which leaves a result of 2.
    const Destinos destinos{"", pasta("d2").c_str(), "", pasta("d4").c_str()};
    EXPECT_EQ(rotina.Backup_multiplo(destinos), 2);
    EXPECT_EQ(ao.destinos, (std::vector<int>{1, 2, 3, 4}));
    // Newest first, so the last destination copied heads the list.
    EXPECT_EQ(log(), (std::vector<std::string>{"Local 4 - Realizado./1", "Local 2 - Realizado./1"}));
    for (const char* d : {"d2", "d4"}) EXPECT_TRUE(fs::exists(amb.pasta() / d / "Dados_0703260905.gbk")) << d;
    EXPECT_FALSE(usuarios_restaurados(amb.pasta() / "d4" / "Dados_0703260905.gbk").empty());
}

TEST_F(RotinaBackupTeste, MultiploParaNoPrimeiroDestinoQueFalha) {
    // Destination 2 points to a missing folder, while 3 and 4 exist and could take a copy.
    const Destinos destinos{"", (amb.pasta() / "nao-ha").c_str(), pasta("d3").c_str(), pasta("d4").c_str()};
    try {
        rotina.Backup_multiplo(destinos);
        // Reached only when nothing was thrown; without it the test would pass on a run that
        // wrongly succeeded.
        ADD_FAILURE() << "no error";
    } catch (const ErroBackup& e) {
        EXPECT_EQ(e.destino(), 2);
    }
    EXPECT_EQ(ao.destinos, (std::vector<int>{1, 2}));
    EXPECT_EQ(log(), (std::vector<std::string>{"Local 2 - Não realizado./1"}));
    // The empty folders show that the run stopped at destination 2 instead of going on to the
    // usable ones.
    EXPECT_TRUE(fs::is_empty(amb.pasta() / "d3"));
    EXPECT_TRUE(fs::is_empty(amb.pasta() / "d4"));
    EXPECT_TRUE(amb.dm().IB_sorvaneconsulta.conectada());
}

TEST_F(RotinaBackupTeste, SemDestinoNadaAFazer) {
    // None of the four paths is set yet, so all are read as empty; the run returns 0 without an
    // error and writes no log row.
    EXPECT_EQ(rotina.Backup_multiplo(backup::Le_destinos(quiral::ArquivoConfiguracao(QString::fromStdString((amb.pasta() / "Quiral.ini").string())))), 0);
    EXPECT_TRUE(log().empty());
    amb.grava_ini("Backup", "Caminho_3", pasta("d3").string());
    const auto destinos = backup::Le_destinos(quiral::ArquivoConfiguracao(QString::fromStdString((amb.pasta() / "Quiral.ini").string())));
    // "Caminho_3" lands at index 2, since destination n is kept at n - 1.
    EXPECT_EQ(destinos, (Destinos{"", "", QString::fromStdString(pasta("d3").string()), ""}));
}

}  // namespace
