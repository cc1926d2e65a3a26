/*
 * Checks how a stored address and account become what is needed to open the database, and how a
 * file picked by the operator becomes the address to store. regras_conexao gives the database name
 * and login parameters from plain values, and conexao_da_configuracao gives them from the two ini
 * files. The remaining tests go the other way, from a file path to its folder. The two directions
 * must agree: nome_banco on an accepted folder has to give back the chosen file.
 */
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"
#include "shell/comum/RegrasConexao.h"

#include <gtest/gtest.h>

using namespace quiral;

TEST(RegrasConexao, Tabela) {
    // The fallback account is taken whole. With an empty user the typed password "abc" is dropped,
    // never paired with ADMIN.
    const ContaBanco reserva{"ADMIN", "m4st3rk3y"};
    // A fallback without a password leaves the password parameter out altogether, whereas a named
    // user with an empty password still sends "password=".
    const ContaBanco sem_senha{"SYSDBA", std::nullopt};
    using Linhas = std::vector<std::string>;
    // An empty banco also stands for "not configured". The parameters are filled in even then, so
    // configurada() has to be asked before connecting.
    struct Caso { const char* nome; const char* endereco; const char* usuario; const char* senha;
                  ContaBanco reserva; std::string banco; Linhas parametros; };
    const Caso casos[] = {
        {"usuário informado", "/srv/q/Tabelas", "operador", "abc", reserva,
         "/srv/q/Tabelas/Dados.gdb", {"user_name=operador", "password=abc"}},
        {"usuário informado, senha vazia", "/srv/q/Tabelas", "operador", "", reserva,
         "/srv/q/Tabelas/Dados.gdb", {"user_name=operador", "password="}},
        {"usuário vazio com senha: conta de reserva", "/srv/q/Tabelas", "", "abc", reserva,
         "/srv/q/Tabelas/Dados.gdb", {"user_name=ADMIN", "password=m4st3rk3y"}},
        {"reserva sem senha: só o nome", "/srv/q/Tabelas", "", "abc", sem_senha,
         "/srv/q/Tabelas/Dados.gdb", {"user_name=SYSDBA"}},
        {"prefixo de servidor", "banco:/srv/q/Tabelas", "op", "x", reserva,
         "banco:/srv/q/Tabelas/Dados.gdb", {"user_name=op", "password=x"}},
        {"prefixo de servidor e porta", "banco/3051:/srv/q/Tabelas", "op", "x", reserva,
         "banco/3051:/srv/q/Tabelas/Dados.gdb", {"user_name=op", "password=x"}},
        {"barra final não dobra", "/srv/q/Tabelas/", "op", "x", reserva,
         "/srv/q/Tabelas/Dados.gdb", {"user_name=op", "password=x"}},
        {"sem endereço: nenhum banco a tentar", "", "", "", reserva,
         "", {"user_name=ADMIN", "password=m4st3rk3y"}},
    };
    for (const auto& c : casos) {
        const DadosConexao dados = regras_conexao(c.endereco, c.usuario, c.senha, c.reserva);
        EXPECT_EQ(dados.nome, c.banco) << c.nome;
        EXPECT_EQ(dados.configurada(), !c.banco.empty()) << c.nome;
        EXPECT_EQ(dados.parametros, c.parametros) << c.nome;
    }
}

TEST(RegrasConexao, DoArquivoDeConfiguracao) {
    PastaTemporaria pasta;
    // Names and values are Latin-1 with CRLF line ends. The blanks around the password are lost,
    // and its accented letter comes out as UTF-8 in the parameters below.
    escreve_bytes(pasta / "Quiral.ini", "[servidor]\r\nEndereco=db:/srv/T\r\nUsu\xE1rio=ana\r\nSenha= p\xE1ss \r\n");
    escreve_bytes(pasta / "Implantacao.ini", "[Banco]\nUsuario_admin=ADMIN\nSenha_admin=x\n");
    const DadosConexao dados = conexao_da_configuracao(
        ArquivoConfiguracao(QString::fromStdString((pasta / "Quiral.ini").string())),
        Implantacao(pasta / "Implantacao.ini"));
    EXPECT_EQ(dados.nome, "db:/srv/T/Dados.gdb");
    // The user in Quiral.ini wins over the administrator account, which is present here to prove
    // it.
    EXPECT_EQ(dados.parametros, (std::vector<std::string>{"user_name=ana", "password=páss"}));

    // Two missing files are not an error: the empty address leaves the connection unconfigured,
    // and the account falls back to SYSDBA without a password.
    const DadosConexao sem_arquivo = conexao_da_configuracao(
        ArquivoConfiguracao(QString::fromStdString((pasta / "nada.ini").string())),
        Implantacao(pasta / "nada_tambem.ini"));
    EXPECT_FALSE(sem_arquivo.configurada());
    EXPECT_EQ(sem_arquivo.parametros, std::vector<std::string>{"user_name=SYSDBA"});
}

TEST(RegrasConexao, PastaDoBancoEscolhido) {
    struct Caso { const char* arquivo; const char* pasta; };
    const Caso casos[] = {
        {"/x/dados/Dados.gdb", "/x/dados"},
        {"/x/dados/outro_nome.gdb", "/x/dados"},   // the folder, whatever the file name's length
        {"/Dados.gdb", "/"},
    };
    for (const auto& c : casos) {
        // A file directly under the root must give "/", since an empty folder would mean no
        // address at all.
        EXPECT_EQ(pasta_do_banco_escolhido(c.arquivo), c.pasta) << c.arquivo;
        // The root gets no second slash: "/" gives "/Dados.gdb", while "/x/dados" gives
        // "/x/dados/Dados.gdb". The file name is fixed, so even outro_nome.gdb leads to Dados.gdb
        // in its folder.
        EXPECT_EQ(nome_banco(pasta_do_banco_escolhido(c.arquivo)),
                  std::string(c.pasta) + (std::string(c.pasta) == "/" ? "" : "/") + "Dados.gdb");
    }
}

TEST(RegrasConexao, SoODadosGdbEscolhidoEAceito) {
    // pasta is filled in for refused files too, so it says nothing about acceptance; only aceito
    // does. motivo is empty exactly when the file is accepted.
    struct Caso { const char* arquivo; bool aceito; const char* pasta; const char* motivo; };
    const Caso casos[] = {
        {"/x/dados/Dados.gdb", true, "/x/dados", ""},
        {"/Dados.gdb", true, "/", ""},
        // The folder of another file would be stored, and every later start would look for
        // Dados.gdb there and fail without asking again.
        {"/x/dados/outro.gdb", false, "/x/dados",
         "O arquivo outro.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb."},
        {"/x/dados/dados.gdb", false, "/x/dados",
         "O arquivo dados.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb."},
        {"/x/Dados.gdb/Copia.gdb", false, "/x/Dados.gdb",
         "O arquivo Copia.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb."},
        {"Dados.gdb", false, "",
         "O arquivo Dados.gdb não é o banco de dados do sistema. Escolha o arquivo Dados.gdb."},
    };
    for (const auto& c : casos) {
        // The name must match exactly, case included, and only the last part of the path counts: a
        // folder called Dados.gdb does not help. A bare "Dados.gdb" is refused because it has no
        // folder to store.
        const BancoEscolhido escolha = avalia_banco_escolhido(c.arquivo);
        EXPECT_EQ(escolha.aceito, c.aceito) << c.arquivo;
        EXPECT_EQ(escolha.pasta, c.pasta) << c.arquivo;
        EXPECT_EQ(escolha.motivo, c.motivo) << c.arquivo;
    }
    // What is accepted is exactly the file the program will open.
    for (const char* arquivo : {"/x/dados/Dados.gdb", "/Dados.gdb"})
        EXPECT_EQ(nome_banco(avalia_banco_escolhido(arquivo).pasta), arquivo);
}
