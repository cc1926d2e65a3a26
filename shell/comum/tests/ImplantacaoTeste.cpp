/*
 * Checks the deployment file that holds the administrator account, the password key and other
 * settings. The tests write its bytes, read them back through conta_banco, chave_senha or valor,
 * and finally write with grava and compare content and file mode. A missing file is normal for the
 * account and for plain values, but the key has no fallback and throws Erro. The file is Latin-1,
 * and chave_senha returns the key's bytes as they are on disk.
 */
#include "shell/comum/Erro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quiral;

TEST(Implantacao, SemArquivoUsaSysdbaSemSenha) {
    PastaTemporaria pasta;
    const Implantacao implantacao(pasta / "Implantacao.ini");
    const ContaBanco conta = implantacao.conta_banco();
    EXPECT_EQ(conta.usuario, "SYSDBA");
    EXPECT_FALSE(conta.senha.has_value());
    EXPECT_THROW(implantacao.chave_senha(), Erro);
    EXPECT_EQ(implantacao.valor("Bureau", "Host"), "");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(pasta / "Implantacao.ini"));
}

TEST(Implantacao, ContaDoArquivo) {
    // An absent password is kept apart from an empty one: the optional has no value when the key
    // is missing.
    struct Caso { std::string conteudo; std::string usuario; std::optional<std::string> senha; };
    const Caso casos[] = {
        {"[Banco]\nUsuario_admin=ADMIN\nSenha_admin=m4st3rk3y\n", "ADMIN", "m4st3rk3y"},
        {"[banco]\nusuario_admin=ADMIN\n", "ADMIN", std::nullopt},
        {"[Banco]\nSenha_admin=sozinha\n", "SYSDBA", std::nullopt},   // a password alone is no account
    };
    for (const auto& c : casos) {
        PastaTemporaria pasta;
        escreve_bytes(pasta / "Implantacao.ini", c.conteudo);
        const ContaBanco conta = Implantacao(pasta / "Implantacao.ini").conta_banco();
        EXPECT_EQ(conta.usuario, c.usuario) << c.conteudo;
        EXPECT_EQ(conta.senha, c.senha) << c.conteudo;
    }
}

TEST(Implantacao, ChaveDeSenhaDe1A56Bytes) {
    struct Caso { std::string chave; bool aceita; };
    const Caso casos[] = {
        {"k", true},
        {std::string(56, 'x'), true},
        {std::string(55, 'x') + "\xE9", true},    // 56 bytes on disk even if 57 in UTF-8
        {std::string(57, 'x'), false},
        {"", false},
        {"   ", false},
    };
    // The length is judged after trimming, so three blanks count as an empty key and are refused
    // like one.
    for (const auto& c : casos) {
        PastaTemporaria pasta;
        escreve_bytes(pasta / "Implantacao.ini", "[Seguranca]\nChave_senha=" + c.chave + "\n");
        const Implantacao implantacao(pasta / "Implantacao.ini");
        if (c.aceita) {
            // Compared byte for byte: \xE9 has to come back as one byte, not as the two of its
            // UTF-8 form.
            EXPECT_EQ(implantacao.chave_senha(), c.chave);
        } else {
            EXPECT_THROW(implantacao.chave_senha(), Erro) << c.chave.size();
        }
    }
}

TEST(Implantacao, GravaComModo0600) {
    PastaTemporaria pasta;
    const auto arquivo = pasta / "Implantacao.ini";
    escreve_bytes(arquivo, "; instala\xE7\xE3o\n[Bureau]\nHost=127.0.0.1\n");
    ::chmod(arquivo.c_str(), 0644);   // a loose mode is tightened on the next write

    Implantacao implantacao(arquivo);
    // The text goes in as UTF-8 and is stored as Latin-1, so the two bytes of ó become \xF3 on
    // disk.
    implantacao.grava("Seguranca", "Chave_senha", "chave-aleatória");
    implantacao.grava("Banco", "Senha_admin", "segredo");

    struct stat info {};
    ASSERT_EQ(::stat(arquivo.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The old comment and section survive byte for byte, and new sections are added at the end in
    // the order they were written.
    EXPECT_EQ(le_bytes(arquivo),
              "; instala\xE7\xE3o\n[Bureau]\nHost=127.0.0.1\n[Seguranca]\nChave_senha=chave-aleat\xF3ria\n"
              "[Banco]\nSenha_admin=segredo\n");
    // The object that wrote the value sees it without being built again.
    EXPECT_EQ(implantacao.chave_senha(), "chave-aleat\xF3ria");
    EXPECT_EQ(Implantacao(arquivo).valor("bureau", "host"), "127.0.0.1");
    // A line break would let a value add lines of its own to the file, so it is refused.
    EXPECT_THROW(implantacao.grava("Banco", "Senha_admin", "a\nb"), Erro);
}
