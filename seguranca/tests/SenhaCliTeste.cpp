// quiralctl senha: the stored text is the codec's for that password and key, committed, and the
// sign-on accepts it.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/nucleo/tests/apoio/AmbienteZelvo.h"
#include "seguranca/codec/CodecSenha.h"
#include "seguranca/RegrasAcesso.h"
#include "seguranca/SenhaCli.h"

using seguranca::AcaoAcesso;
using seguranca::RegrasAcesso;
using seguranca::LeitorSenha;
using seguranca::executa_senha;

namespace {

class SenhaCli : public ::testing::Test {
protected:
    // Runs the command in-process and returns its exit code. The default terminal answers nullopt,
    // which stands for having no terminal to ask on.
    int executa(std::vector<std::string> argumentos, const std::string& entrada = "",
                LeitorSenha terminal = [](const std::string&) { return std::nullopt; }) {
        std::istringstream in(entrada);
        // Both streams are emptied first, so a test that runs the command several times checks
        // only the latest output.
        saida.str("");
        erro.str("");
        return executa_senha(argumentos, in, saida, erro, terminal);
    }
    // Points the command at the test database. The list is taken by value, so the caller's
    // arguments stay as they were.
    std::vector<std::string> com_pasta(std::vector<std::string> a) {
        a.insert(a.end(), {"--pasta", amb.pasta().string()});
        return a;
    }
    // The tests use the ADMIN user without creating it; its stored password starts out empty.
    AmbienteZelvo amb;
    std::ostringstream saida, erro;
};

TEST_F(SenhaCli, PelaEntradaPadraoGravaOTextoDoCodecEOAcessoAceita) {
    // The user typed as admin is found as ADMIN. The line end is not part of the password, while
    // the inner space and the mixed case are kept.
    ASSERT_EQ(executa(com_pasta({"admin", "--senha-stdin"}), "Segredo 9\n"), 0) << erro.str();
    EXPECT_EQ(amb.senha_gravada("ADMIN"), seguranca::codifica_senha("Segredo 9", AmbienteZelvo::CHAVE));
    EXPECT_NE(saida.str().find("ADMIN"), std::string::npos);

    // The sign-on goes in order: the user must be accepted and the password awaited before the
    // password is given.
    RegrasAcesso regras(amb.transacao(), AmbienteZelvo::CHAVE);
    EXPECT_EQ(regras.sai_usuario("ADMIN").acao, AcaoAcesso::AguardaSenha);
    EXPECT_EQ(regras.sai_senha("Segredo 9").acao, AcaoAcesso::Liberado);
    EXPECT_TRUE(regras.operador().has_value());
}

TEST_F(SenhaCli, NoTerminalPedeDuasVezes) {
    std::vector<std::string> pedidos;
    // One answer per prompt, two prompts per run: ABC123 and ABC124 differ and end the first run
    // with code 1, then the equal pair ends the second with 0. front() needs an answer left, so a
    // further run needs more entries.
    std::vector<std::string> respostas = {"ABC123", "ABC124", "ABC123", "ABC123"};
    auto terminal = [&](const std::string& prompt) -> std::optional<std::string> {
        pedidos.push_back(prompt);
        auto r = respostas.front();
        respostas.erase(respostas.begin());
        return r;
    };
    EXPECT_EQ(executa(com_pasta({"ADMIN"}), "", terminal), 1);
    EXPECT_NE(erro.str().find("Confirmação não confere."), std::string::npos);
    EXPECT_EQ(amb.senha_gravada("ADMIN"), "") << "nothing stored on a mismatch";

    EXPECT_EQ(executa(com_pasta({"ADMIN"}), "", terminal), 0) << erro.str();
    EXPECT_EQ(amb.senha_gravada("ADMIN"), seguranca::codifica_senha("ABC123", AmbienteZelvo::CHAVE));
    EXPECT_EQ(pedidos.size(), 4u);
}

struct CasoRecusa {
    std::vector<std::string> argumentos;
    std::string entrada;
    int codigo;
    // A fragment looked for in the error output, not the whole text.
    const char* mensagem;
};

TEST_F(SenhaCli, RecusasEUsoErrado) {
    // Forty characters, one more than the 39 the refusal must mention.
    const std::string longa(40, 'A');
    // Code 1 means a refused user or password, code 2 wrong usage. A bare line end is an empty
    // password, but input with no line at all is no password; tabs and carriage returns count as
    // blanks.
    const CasoRecusa casos[] = {
        {{"FULANO", "--senha-stdin"}, "X\n", 1, "Usuário não cadastrado."},
        {{"ADMIN", "--senha-stdin"}, "\n", 1, "vazia"},
        {{"ADMIN", "--senha-stdin"}, "   \n", 1, "A senha não pode ser formada só por espaços."},
        {{"ADMIN", "--senha-stdin"}, " \t \r\n", 1, "A senha não pode ser formada só por espaços."},
        {{"ADMIN", "--senha-stdin"}, "", 1, "nenhuma senha"},
        {{"ADMIN", "--senha-stdin"}, longa + "\n", 1, "39"},
        {{"ADMIN"}, "", 1, "use --senha-stdin"},   // no terminal
        {{}, "", 2, "uso:"},
        {{"ADMIN", "OUTRO"}, "", 2, "uso:"},
        {{"ADMIN", "--desconhecida"}, "", 2, "uso:"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(executa(com_pasta(c.argumentos), c.entrada), c.codigo);
        EXPECT_NE(erro.str().find(c.mensagem), std::string::npos) << erro.str();
    }
    // Checked once after the whole table: no refusal may have stored anything.
    EXPECT_EQ(amb.senha_gravada("ADMIN"), "");
}

TEST_F(SenhaCli, GrafiaAntigaDaOpcaoAindaValida) {
    ASSERT_EQ(executa(com_pasta({"ADMIN", "--stdin"}), "Outra 7\n"), 0) << erro.str();
    EXPECT_EQ(amb.senha_gravada("ADMIN"), seguranca::codifica_senha("Outra 7", AmbienteZelvo::CHAVE));
}

TEST_F(SenhaCli, AjudaNaSaidaPadraoComSaidaZero) {
    // Run without --pasta, so help must answer without being given a database folder, even when a
    // user is named.
    for (std::vector<std::string> argumentos : {std::vector<std::string>{"--help"}, {"-h"}, {"ADMIN", "--help"}}) {
        EXPECT_EQ(executa(argumentos), 0) << erro.str();
        // rfind from position 0 can match only at the start, so the usage line must come first.
        EXPECT_EQ(saida.str().rfind("uso: quiralctl senha USUARIO [--senha-stdin] [--pasta DIR]\n", 0), 0u) << saida.str();
        EXPECT_NE(saida.str().find("  --senha-stdin "), std::string::npos) << saida.str();
        EXPECT_EQ(erro.str(), "");
    }
    EXPECT_EQ(amb.senha_gravada("ADMIN"), "");
}

}  // namespace
