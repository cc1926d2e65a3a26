// quiralctl backup and restaura end to end: a real installation, the built program, the
// engine's own backup service, the copy restored and compared.
#include "quiralctl/tests/apoio/ExecucaoQuiralctl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace fs = std::filesystem;
using quiralctl::teste::Execucao;

class Backup : public quiralctl::teste::InstalacaoComSenha {
protected:
    // Signs on as admin; `mais` goes after the fixed arguments and `senha` to the program's
    // standard input, its line break ending the line that is read.
    Execucao backup(const QStringList& mais, const QByteArray& senha = "SEGREDO\n") {
        return roda(QStringList{"backup", "--pasta", q(pasta), "--usuario", "admin", "--senha-stdin"} + mais, senha);
    }
    // BACKUP_LOG as "STATUS/user name" lines, oldest first.
    std::vector<std::string> log() {
        auto c = conecta();
        // The LEFT JOIN keeps a run whose user is not found, so the number of lines is the number
        // of runs logged.
        db::Comando s(c->transacao(), "SELECT L.STATUS, U.NOME FROM BACKUP_LOG L LEFT JOIN USUARIO U "
                                      "ON U.COD_USUARIO = L.COD_USUARIO ORDER BY L.DATA, L.INICIO");
        s.abre();
        std::vector<std::string> linhas;
        while (s.proximo()) linhas.push_back(s.texto("STATUS") + "/" + s.texto("NOME"));
        return linhas;
    }
};

TEST_F(Backup, CopiaRegistradaRestauradaEConferida) {
    const fs::path copia = raiz / "noite.gbk";
    // This copy is taken before the PERFIL row below exists; the last restore relies on that.
    const auto r = backup({"--destino", q(copia)});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_NE(r.saida.find("Cópia de segurança concluída."), std::string::npos);
    EXPECT_FALSE(r.erro.empty());   // the service's lines
    EXPECT_EQ(log(), (std::vector<std::string>{"Concluído com sucesso/ADMIN"}));

    const auto restaurada = roda({"restaura", "--pasta", q(pasta), q(copia), q(raiz / "copia.gdb")});
    ASSERT_EQ(restaurada.codigo, 0) << restaurada.saida << restaurada.erro;
    for (const char* tabela : {"USUARIO", "PARAM", "BACKUP_LOG", "CONSULTA"})
        EXPECT_NE(restaurada.saida.find(tabela), std::string::npos) << tabela;

    // Never over an existing database; a copy older than the data differs.
    EXPECT_EQ(roda({"restaura", "--pasta", q(pasta), q(copia), q(raiz / "copia.gdb")}).codigo, 1);
    {
        // Committed so that the restore's own connection sees the row when it compares: the live
        // database now has a PERFIL line that the copy lacks.
        auto c = conecta();
        c->transacao().executa_direto("INSERT INTO PERFIL (COD_PERFIL, DESCRICAO) VALUES (77, 'NOVO')");
        c->transacao().commit();
    }
    // A new destination name, because copia.gdb exists by now and would also give code 1; the word
    // "diferente" tells this failure from that one.
    const auto difere = roda({"restaura", "--pasta", q(pasta), q(copia), q(raiz / "outra.gdb")});
    EXPECT_EQ(difere.codigo, 1);
    EXPECT_NE(difere.saida.find("diferente"), std::string::npos) << difere.saida;
}

TEST_F(Backup, PadraoNaPastaDeTrabalho) {
    const auto r = backup({});
    ASSERT_EQ(r.codigo, 0) << r.erro;
    EXPECT_TRUE(fs::exists(pasta / "Backup/Dados.gbk"));
}

TEST_F(Backup, FalhasERecusas) {
    struct Caso {
        const char* nome;
        QStringList mais;
        QByteArray senha;
        std::vector<std::string> log;
    };
    // The order matters, as the log is not emptied between cases: the missing folder adds one
    // line, and the wrong password must leave that same single line.
    const std::vector<Caso> casos{
        {"pasta inexistente", {"--destino", q(raiz / "nao-ha" / "x.gbk")}, "SEGREDO\n", {"Não concluído/ADMIN"}},
        {"senha errada", {"--destino", q(raiz / "y.gbk")}, "ERRADA\n", {"Não concluído/ADMIN"}},
    };
    for (const auto& caso : casos) {
        const auto r = backup(caso.mais, caso.senha);
        EXPECT_EQ(r.codigo, 1) << caso.nome;
        EXPECT_EQ(log(), caso.log) << caso.nome;   // a refused sign-on logs nothing
    }
    // Run after the loop because this failure logs a line of its own, which would upset the
    // expected logs above.
    EXPECT_NE(backup({"--destino", q(raiz / "nao-ha" / "x.gbk")}).erro.find("Problemas na realização da cópia de segurança."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(raiz / "y.gbk"));
}

TEST_F(Backup, UsuarioSemDireitoNaTelaERecusado) {
    {
        // Profile 9 is created with no screen rights, and the user is inserted without a password.
        auto c = conecta();
        c->transacao().executa_direto("INSERT INTO PERFIL (COD_PERFIL, DESCRICAO) VALUES (9, 'CAIXA')");
        c->transacao().executa_direto("INSERT INTO USUARIO (COD_USUARIO, COD_PERFIL, NOME) VALUES (9, 9, 'JOSE')");
        c->transacao().commit();
    }
    // The password is set first so that sign-on succeeds and the refusal below comes from the
    // missing right. The backup then gives the name as "jose", which must still find JOSE.
    ASSERT_EQ(roda({"senha", "JOSE", "--pasta", q(pasta), "--senha-stdin"}, "OUTRA\n").codigo, 0);
    const auto r = roda({"backup", "--pasta", q(pasta), "--usuario", "jose", "--senha-stdin", "--destino", q(raiz / "z.gbk")},
                        "OUTRA\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erro.find("Usuário sem permissão para acessar."), std::string::npos) << r.erro;
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(fs::exists(raiz / "z.gbk"));
}

// A copy carries the bureau operators' passwords: private files in a private folder, and an
// existing copy replaced only when asked.
TEST_F(Backup, CopiasPrivadasESubstituidasSoComSobrescreve) {
    const auto so_dono = fs::perms::owner_read | fs::perms::owner_write;
    const auto padrao = backup({});
    ASSERT_EQ(padrao.codigo, 0) << padrao.erro;
    // The mask keeps the nine read, write and execute bits, so a set-group-ID bit on the folder
    // would not fail the comparison.
    EXPECT_EQ(fs::status(pasta / "Backup").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(pasta / "Backup/Dados.gbk").permissions() & fs::perms::all, so_dono);

    const fs::path copia = raiz / "noite.gbk";
    ASSERT_EQ(backup({"--destino", q(copia)}).codigo, 0);
    EXPECT_EQ(fs::status(copia).permissions() & fs::perms::all, so_dono);
    const auto tamanho = fs::file_size(copia);
    // Cut to 10 bytes so that the size alone tells an untouched file from one written again.
    fs::resize_file(copia, 10);
    const auto recusada = backup({"--destino", q(copia)});
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_NE(recusada.erro.find("já existe; use --sobrescreve"), std::string::npos) << recusada.erro;
    EXPECT_EQ(fs::file_size(copia), 10u) << "left as it was";
    // The two runs are the default copy and the first one to noite.gbk.
    EXPECT_EQ(log().size(), 2u) << "a refusal is not a run";

    // Opened to other users on purpose: the replacement must end up private again, not keep the
    // old file's permissions.
    fs::permissions(copia, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_EQ(backup({"--destino", q(copia), "--sobrescreve"}).codigo, 0);
    // The full size is back, so the 10-byte file was really replaced.
    EXPECT_EQ(fs::file_size(copia), tamanho);
    EXPECT_EQ(fs::status(copia).permissions() & fs::perms::all, so_dono);
}

// A truncated copy fails to restore and leaves no half-made database behind.
TEST_F(Backup, RestauracaoQueFalhaNaoDeixaNada) {
    const fs::path copia = raiz / "noite.gbk";
    ASSERT_EQ(backup({"--destino", q(copia)}).codigo, 0);
    // Half the file still starts like a real copy, so the restore can begin before it runs out of
    // data.
    fs::resize_file(copia, fs::file_size(copia) / 2);
    const fs::path destino = raiz / "copia.gdb";
    const auto r = roda({"restaura", "--pasta", q(pasta), q(copia), q(destino)});
    // Any failing code will do here; what matters is that no file is left at the destination.
    EXPECT_NE(r.codigo, 0) << r.saida;
    EXPECT_FALSE(fs::exists(destino)) << r.erro;
}

}  // namespace
