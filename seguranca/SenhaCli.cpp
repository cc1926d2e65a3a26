/*
 * Sets a user's password from the command line. The options are read first, then the password is
 * obtained and checked, and only an acceptable one leads to reading the configuration and
 * connecting. The user is then looked up and the encoded password stored and committed. Usage
 * errors return 2; refusals, and exceptions from the password step onwards, end in a message on
 * the error stream and status 1.
 */
#include "seguranca/SenhaCli.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <istream>
#include <ostream>

#include "seguranca/ChaveSenha.h"
#include "seguranca/codec/CodecSenha.h"
#include "seguranca/SenhaUsuario.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/RegrasConexao.h"

namespace seguranca {

namespace {

const char* const USO = "uso: quiralctl senha USUARIO [--senha-stdin] [--pasta DIR]\n";

const char* const AJUDA =
    "\n"
    "Define a senha de um usuário do Quiral, para o administrador que não consegue entrar.\n"
    "A senha é digitada duas vezes no terminal (sem aparecer) ou lida uma vez da entrada padrão.\n"
    "\n"
    "  --senha-stdin     lê a senha da primeira linha da entrada padrão (sem a opção, do terminal)\n"
    "\n"
    "Saída 0: senha definida; 1: recusada ou falhou; 2: uso errado.\n";

// Strips every trailing line-end character, so "abc\r\n" gives "abc"; a carriage return left
// behind would become part of the password.
std::string sem_fim_de_linha(std::string linha) {
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.pop_back();
    return linha;
}

// usuario may be empty only when ajuda is set; le_opcoes refuses the other case.
struct Opcoes {
    std::string usuario;
    bool da_entrada = false;
    bool ajuda = false;
};

std::optional<Opcoes> le_opcoes(const std::vector<std::string>& argumentos) {
    QStringList lista;
    for (const auto& a : argumentos) lista << QString::fromStdString(a);
    // Has to come before the loop, which refuses each dash option it does not know itself.
    if (!quiral::PastaInstalacao::aplica_argumentos(lista)) return std::nullopt;
    Opcoes opcoes;
    for (const QString& a : lista) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            opcoes.ajuda = true;
        else if (a == QLatin1String("--senha-stdin") || a == QLatin1String("--stdin"))   // the older spelling too
            opcoes.da_entrada = true;
        else if (a.startsWith(QLatin1String("-")) || !opcoes.usuario.empty())
            return std::nullopt;
        else
            opcoes.usuario = a.toUpper().toStdString();   // names are kept in upper case
    }
    if (opcoes.usuario.empty() && !opcoes.ajuda) return std::nullopt;
    return opcoes;
}

}  // namespace

std::optional<std::string> Le_senha_terminal(const std::string& prompt) {
    // Opening the terminal directly keeps the prompt and the typing there even when standard input
    // or output is redirected.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios antes{};
    const bool tem_modo = ::tcgetattr(tty, &antes) == 0;
    if (tem_modo) {
        termios sem_eco = antes;
        sem_eco.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL still shows the line break of the Enter key, so the next prompt or message starts
        // on a line of its own.
        sem_eco.c_lflag |= ECHONL;
        ::tcsetattr(tty, TCSAFLUSH, &sem_eco);
    }
    [[maybe_unused]] auto escritos = ::write(tty, prompt.data(), prompt.size());
    std::string linha;
    bool lido = false;
    char c;
    while (::read(tty, &c, 1) == 1) {
        lido = true;
        if (c == '\n') break;
        linha.push_back(c);
    }
    // The saved modes must go back before the descriptor is closed, or the shell would be left
    // without echo.
    if (tem_modo) ::tcsetattr(tty, TCSAFLUSH, &antes);
    ::close(tty);
    // Tells end of input from an empty line: Enter alone returns an empty string, while nothing
    // read at all returns nullopt.
    if (!lido) return std::nullopt;
    return sem_fim_de_linha(linha);
}

int executa_senha(const std::vector<std::string>& argumentos, std::istream& entrada,
                  std::ostream& saida, std::ostream& erro, const LeitorSenha& terminal) {
    const auto opcoes = le_opcoes(argumentos);
    if (!opcoes) {
        erro << USO;
        return 2;
    }
    if (opcoes->ajuda) {
        saida << USO << AJUDA;
        return 0;
    }
    try {
        std::string senha;
        if (opcoes->da_entrada) {
            // An empty first line still counts as read and is refused further down as an empty
            // password; this branch is for input that has no line at all.
            if (!std::getline(entrada, senha)) {
                erro << "quiralctl senha: nenhuma senha na entrada padrão.\n";
                return 1;
            }
            senha = sem_fim_de_linha(senha);
        } else {
            const auto primeira = terminal("Nova senha: ");
            // The second prompt is skipped when the first one could not be read.
            const auto segunda = primeira ? terminal("Confirmação da senha: ") : std::nullopt;
            if (!primeira || !segunda) {
                erro << "quiralctl senha: sem terminal para digitar a senha (use --senha-stdin).\n";
                return 1;
            }
            if (*primeira != *segunda) {
                erro << "Confirmação não confere.\n";
                return 1;
            }
            senha = *primeira;
        }
        if (senha.empty()) {
            erro << "quiralctl senha: a senha não pode ser vazia.\n";
            return 1;
        }
        if (const auto recusa = Recusa_senha_nova(senha)) {
            erro << "quiralctl senha: " << *recusa << "\n";
            return 1;
        }
        // Counts UTF-16 units, not the bytes of the UTF-8 string: "ção" is 3 here, though it takes
        // 5 bytes.
        if (size_t(QString::fromStdString(senha).size()) > seguranca::MAXIMO_CARACTERES_SENHA) {
            erro << "quiralctl senha: a senha pode ter no máximo "
                 << seguranca::MAXIMO_CARACTERES_SENHA << " caracteres.\n";
            return 1;
        }

        const quiral::ArquivoConfiguracao configuracao;
        const auto implantacao = quiral::Implantacao::da_instalacao();
        // Key and connection come from the same Implantacao object, so the password is encoded
        // with the key of the installation whose database is opened.
        const std::string chave = Chave_senha(implantacao);
        const auto dados = quiral::conexao_da_configuracao(configuracao, implantacao);
        if (!dados.configurada()) {
            erro << "quiralctl senha: \"Servidor\"/\"Endereco\" não está definido em "
                 << configuracao.caminho().toStdString() << ".\n";
            return 1;
        }
        db::Conexao conexao;
        conexao.define_nome(dados.nome);
        conexao.define_parametros(dados.parametros);
        conexao.conecta();
        conexao.transacao().inicia();
        // le_opcoes has already put the name in upper case, which this exact comparison relies on.
        const auto cod_usuario = Procura_usuario(conexao.transacao(), opcoes->usuario);
        if (!cod_usuario) {
            erro << "Usuário não cadastrado.\n";
            return 1;
        }
        Grava_senha_usuario(conexao.transacao(), *cod_usuario, senha, chave);
        // Grava_senha_usuario commits but keeps the transaction open; this commit ends it before
        // the connection closes.
        conexao.transacao().commit();
        conexao.desconecta();
        saida << "Senha de " << opcoes->usuario << " gravada.\n";
        return 0;
    } catch (const std::exception& e) {
        erro << "quiralctl senha: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace seguranca
