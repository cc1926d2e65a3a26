/*
 * Exercises the INI reader and writer on bytes in memory and on files in a temporary folder. The
 * reading tests look keys up in UTF-8 over Windows-1252 content; the writing tests compare the
 * whole output byte for byte, so a change to a line other than the one asked for fails. The disk
 * tests check what surrounds the content: permissions, links, leftovers and the errors that reach
 * the caller.
 */
#include "shell/comum/ArquivoIni.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

using namespace quiral;

namespace {

// Windows-1252 bytes as an installation on Windows leaves them, CRLF line endings.
const std::string exemplo =
    "; gerado na instala\xE7\xE3o\r\n"
    "[Servidor]\r\n"
    "Endereco = /srv/quiral/Tabelas  \r\n"
    "Usu\xE1rio=operador\r\n"
    "Senha=\tS\xEAnha 1\t\r\n"
    "Vazia=\r\n"
    "korvexIB=Sim\r\n"
    "\r\n"
    "[Tela]\r\n"
    "Resolucao=1024x768\r\n"
    ";Resolucao=800x600\r\n"
    "[A\xC7\xC3O]\r\n"
    "Ma\xC7\xC3=verde\r\n"
    "[Desconhecida]\r\n"
    "qualquer coisa sem igual\r\n"
    "x=1\r\n"
    "[Tela]\r\n"
    "Resolucao=repetida\r\n"
    "Extra=so na segunda\r\n";

}  // namespace

// Both lookups run on each row: valor tells a missing key (nullopt) from an empty one, while
// le_valor gives "" for both. "Falta" and "Vazia" are the pair that shows it.
TEST(ArquivoIni, Leitura) {
    const ArquivoIni ini = ArquivoIni::de_bytes(exemplo);
    struct Caso { const char* secao; const char* chave; std::optional<std::string> esperado; };
    const Caso casos[] = {
        {"Servidor", "Endereco", "/srv/quiral/Tabelas"},   // trimmed both sides
        {"SERVIDOR", "endereco", "/srv/quiral/Tabelas"},   // names ignore case
        {"Servidor", "Usuário", "operador"},              // 0xE1 on disk, UTF-8 in the API
        {"servidor", "USUÁRIO", "operador"},              // accented letters fold too
        {"Servidor", "Usuario", std::nullopt},            // without the accent it is another key
        {"Servidor", "Senha", "Sênha 1"},                 // tabs trimmed, inner blank kept
        {"Servidor", "Vazia", ""},
        {"Servidor", "Falta", std::nullopt},
        {"Nenhuma", "Endereco", std::nullopt},
        {"Tela", "Resolucao", "1024x768"},                // comment line is not a key
        {"Tela", "Extra", std::nullopt},                  // only the first [Tela] counts
        {"ação", "maçã", "verde"},
        {"Desconhecida", "x", "1"},
        {"Servidor", "中文", std::nullopt},               // no Windows-1252 form: cannot exist
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ini.valor(c.secao, c.chave), c.esperado) << c.secao << "/" << c.chave;
        EXPECT_EQ(ini.le_valor(c.secao, c.chave), c.esperado.value_or("")) << c.secao << "/" << c.chave;
    }
    EXPECT_TRUE(ini.tem_secao("tela"));
    EXPECT_FALSE(ini.tem_secao("Backup"));
    // Keys come back in file order and in the file's own spelling, turned into UTF-8; an empty
    // value does not hide its key.
    EXPECT_EQ(ini.chaves("Servidor"),
              (std::vector<std::string>{"Endereco", "Usuário", "Senha", "Vazia", "korvexIB"}));
}

TEST(ArquivoIni, LinhasSoComLf) {
    const ArquivoIni ini = ArquivoIni::de_bytes("[Backup]\nCaminho_1=/mnt/a\nCaminho_2 =/mnt/b");
    EXPECT_EQ(ini.le_valor("backup", "caminho_2"), "/mnt/b");
}

// Each row gives the bytes before and after one define. In the first, what stands left of '='
// survives, blank included, and the rest is replaced whole, so "ENDERECO =  /a  " ends as
// "ENDERECO =/b/ç" with ç stored as 0xE7. An added line takes the line ending the file uses, and a
// last line without one is ended first.
TEST(ArquivoIni, EscritaMudaSoUmaLinha) {
    struct Caso { const char* nome; std::string antes; const char* secao; const char* chave; const char* valor; std::string depois; };
    const Caso casos[] = {
        {"troca valor, mantém a grafia da chave e o CRLF",
         "; c\r\n[Servidor]\r\nENDERECO =  /a  \r\nSenha=x\r\n", "servidor", "Endereco", "/b/ç",
         "; c\r\n[Servidor]\r\nENDERECO =/b/\xE7\r\nSenha=x\r\n"},
        {"chave nova no fim da seção, antes das linhas em branco",
         "[Pagina]\r\nA=1\r\n\r\n[Tela]\r\nResolucao=800x600\r\n", "Pagina", "Tamanho_papel", "A4",
         "[Pagina]\r\nA=1\r\nTamanho_papel=A4\r\n\r\n[Tela]\r\nResolucao=800x600\r\n"},
        {"chave com acento gravada com 0xE1",
         "[Servidor]\n", "Servidor", "Usuário", "ana",
         "[Servidor]\nUsu\xE1rio=ana\n"},
        {"seção nova no fim de arquivo sem quebra final",
         "[Tela]\nResolucao=800x600", "Pagina", "Tamanho_papel", "Letter",
         "[Tela]\nResolucao=800x600\n[Pagina]\nTamanho_papel=Letter\n"},
        {"última linha da seção sem quebra",
         "[Pagina]\nA=1", "Pagina", "B", "2",
         "[Pagina]\nA=1\nB=2\n"},
        {"seção repetida: grava na primeira",
         "[T]\nA=1\n[T]\nB=2\n", "t", "B", "3",
         "[T]\nA=1\nB=3\n[T]\nB=2\n"},
        {"comentário e seções desconhecidas intactos",
         ";x\n[Z]\nlixo\n;Resolucao=1\n[Tela]\n;y\nResolucao=1\n", "Tela", "Resolucao", "1024x768",
         ";x\n[Z]\nlixo\n;Resolucao=1\n[Tela]\n;y\nResolucao=1024x768\n"},
        {"arquivo vazio", "", "Servidor", "Endereco", "/x", "[Servidor]\nEndereco=/x\n"},
    };
    for (const auto& c : casos) {
        ArquivoIni ini = ArquivoIni::de_bytes(c.antes);
        ini.define(c.secao, c.chave, c.valor);
        EXPECT_EQ(ini.bytes(), c.depois) << c.nome;
        EXPECT_EQ(ini.le_valor(c.secao, c.chave), c.valor) << c.nome;
    }
}

// A line break in a value could add a section or a key, and '=', ']' or a leading ';' in a name
// would read back as something else. The last row is refused because its characters have no
// Windows-1252 byte.
TEST(ArquivoIni, EscritaRecusaOQueMudariaAEstrutura) {
    ArquivoIni ini = ArquivoIni::de_bytes("[Servidor]\nEndereco=/a\n");
    const std::vector<std::array<const char*, 3>> recusados = {
        {"Servidor", "Endereco", "/b\n[Servidor]\nUsu\xC3\xA1rio=SYSDBA"},
        {"Servidor", "Endereco", "/b\r"},
        {"Servidor", "A=B", "1"},
        {"Serv]idor", "A", "1"},
        {"", "A", "1"},
        {"Servidor", "", "1"},
        {"Servidor", ";A", "1"},
        {"Servidor", "Endereco", "日本"},
    };
    for (const auto& [secao, chave, valor] : recusados)
        EXPECT_THROW(ini.define(secao, chave, valor), ErroIni) << secao << "/" << chave;
    // One object took all the refused calls, so this also shows that a refusal leaves nothing half
    // written.
    EXPECT_EQ(ini.bytes(), "[Servidor]\nEndereco=/a\n");
}

TEST(ArquivoIni, GravaEmDiscoMantendoModo) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "Quiral.ini";
    escreve_bytes(arquivo, exemplo);
    ::chmod(arquivo.c_str(), 0640);

    grava_valor_ini(arquivo, "Servidor", "Endereco", "/novo");

    std::string esperado = exemplo;
    // The 32 characters replaced are the old line without its CRLF, trailing blanks included; the
    // rest of the sample has to come back unchanged.
    esperado.replace(esperado.find("Endereco = /srv/quiral/Tabelas  "), 32, "Endereco =/novo");
    EXPECT_EQ(le_bytes(arquivo), esperado);
    struct stat info {};
    ASSERT_EQ(::stat(arquivo.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Nothing left behind by the temporary-file step.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()), {}), 1);
}

// With no file there yet, the write creates both file and section. The mode is passed explicitly,
// so the result must be 0600 and not what the process umask would leave.
TEST(ArquivoIni, CriaArquivoEAplicaModoForcado) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "Implantacao.ini";
    grava_valor_ini(arquivo, "Banco", "Senha_admin", "s3cr3t", {0600});
    EXPECT_EQ(le_bytes(arquivo), "[Banco]\nSenha_admin=s3cr3t\n");
    struct stat info {};
    ASSERT_EQ(::stat(arquivo.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Replacing the path itself would turn the link into a plain file and leave the target with its
// old value, so both are checked.
TEST(ArquivoIni, GravaPeloLinkNoDestino) {
    PastaTemporaria pasta;
    escreve_bytes(pasta / "real.ini", "[A]\nb=1\n");
    std::filesystem::create_symlink(pasta / "real.ini", pasta / "Quiral.ini");
    grava_valor_ini(pasta / "Quiral.ini", "A", "b", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(pasta / "Quiral.ini"));
    EXPECT_EQ(le_bytes(pasta / "real.ini"), "[A]\nb=2\n");
}

// A missing file is an ordinary answer, nullopt, while one that exists but cannot be opened
// throws, so a caller cannot take it for an absent one.
TEST(ArquivoIni, FalhasDeDisco) {
    PastaTemporaria pasta;
    EXPECT_FALSE(ArquivoIni::le(pasta / "nao_existe.ini").has_value());
    EXPECT_THROW(grava_valor_ini(pasta / "sem_pasta" / "Quiral.ini", "A", "b", "1"), std::system_error);
    // There but impossible to open, for every user (root reads a file without permissions, but
    // no user opens a socket).
    const int soquete = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(soquete, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const std::string caminho = (pasta / "fechado.ini").string();
    // sun_path is a short fixed array and strcpy checks no length; strictly less leaves room for
    // the ending zero.
    ASSERT_LT(caminho.size(), sizeof(endereco.sun_path));
    std::strcpy(endereco.sun_path, caminho.c_str());
    // Binding creates the socket's entry at that path, which is the file that le then fails to
    // open.
    ASSERT_EQ(::bind(soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)), 0);
    EXPECT_THROW(ArquivoIni::le(pasta / "fechado.ini"), std::system_error);
    ::close(soquete);
}
