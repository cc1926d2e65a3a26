// Backup and restore through the engine's service manager, on a real embedded database.
#include "db/ServicoBanco.h"
#include "db/tests/apoio/BancoTemporario.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using db::ContaServico;
using db::ServicoBanco;

const ContaServico conta{"SYSDBA", std::nullopt};

// The count is a single row, so executa() is enough to read N without opening a cursor.
int64_t conta_linhas(db::Transacao& t) {
    db::Comando c(t, "SELECT COUNT(*) AS N FROM T");
    c.executa();
    return c.inteiro("N");
}

// Full circle: fill a table, back it up, restore into a second file and count the rows there. The
// progress lines of the backup are collected on the way, since a backup that reports nothing also
// fails the test.
TEST(ServicoBanco, BackupERestauraOsMesmosRegistros) {
    db::teste::BancoTemporario banco;
    banco.executa("CREATE TABLE T (N INTEGER, S VARCHAR(20))");
    banco.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                  "INSERT INTO T VALUES (:I, 'linha'); I = I + 1; END END");
    const auto arquivo = (banco.pasta() / "Dados.gbk").string();
    std::vector<std::string> linhas;
    {
        // The inner scope ends the service object before the backup file is examined.
        ServicoBanco servico("", conta);
        servico.backup(banco.arquivo(), arquivo, [&](const std::string& l) { linhas.push_back(l); });
    }
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    EXPECT_GT(std::filesystem::file_size(arquivo), 0u);
    ASSERT_FALSE(linhas.empty());
    bool citou_tabela = false;
    for (const auto& l : linhas) citou_tabela = citou_tabela || l.find("T") != std::string::npos;
    EXPECT_TRUE(citou_tabela);

    const auto restaurado = (banco.pasta() / "Restaurado.gdb").string();
    ServicoBanco("", conta).restaura(arquivo, restaurado);
    db::Conexao c;
    c.define_nome(restaurado);
    c.conecta();
    c.transacao().inicia();
    EXPECT_EQ(conta_linhas(c.transacao()), 500);
    // Closed first, so that the second restore meets an existing file and not one this test still
    // holds open.
    c.desconecta();

    // A restore never overwrites a database.
    EXPECT_THROW(ServicoBanco("", conta).restaura(arquivo, restaurado), db::ErroBanco);
}

// Covers a target folder that does not exist, a missing source database and an unreachable server.
// In the last case the constructor itself throws, before any backup is asked for.
TEST(ServicoBanco, FalhasChegamComoErroBanco) {
    db::teste::BancoTemporario banco;
    const auto pasta = banco.pasta();
    EXPECT_THROW(ServicoBanco("", conta).backup(banco.arquivo(), (pasta / "nao-existe" / "x.gbk").string()),
                 db::ErroBanco);
    EXPECT_THROW(ServicoBanco("", conta).backup((pasta / "nao-existe.gdb").string(), (pasta / "y.gbk").string()),
                 db::ErroBanco);
    EXPECT_THROW(ServicoBanco("127.0.0.1:1", conta), db::ErroBanco);   // nothing listens there
    // The same service serves another backup after a failed one.
    ServicoBanco servico("", conta);
    EXPECT_THROW(servico.backup(banco.arquivo(), (pasta / "nao-existe" / "x.gbk").string()), db::ErroBanco);
    servico.backup(banco.arquivo(), (pasta / "z.gbk").string());
    EXPECT_TRUE(std::filesystem::exists(pasta / "z.gbk"));
}

// Text up to the colon is dropped as the host, and a path without a colon stays whole. A drive
// letter is dropped the same way, so C:\Quiral\Dados.gdb loses its "C:".
TEST(ServicoBanco, CaminhoNoServidor) {
    EXPECT_EQ(db::Caminho_no_servidor("servidor:/dados/Dados.gdb"), "/dados/Dados.gdb");
    EXPECT_EQ(db::Caminho_no_servidor("/opt/quiral/Tabelas/Dados.gdb"), "/opt/quiral/Tabelas/Dados.gdb");
    EXPECT_EQ(db::Caminho_no_servidor("C:\\Quiral\\Dados.gdb"), "\\Quiral\\Dados.gdb");
}

}  // namespace
