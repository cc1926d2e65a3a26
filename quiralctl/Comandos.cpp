/*
 * Builds the command table and runs one command from it. despacha first lets PastaInstalacao take
 * the folder option, then answers the version and help requests, and only then looks the name up.
 * The log is opened and the Contexto built once a command is found, so earlier errors go straight
 * to erro while later ones pass through ErroRegistrado.
 */
#include "quiralctl/Comandos.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/ComandoBureau.h"
#include "quiralctl/ComandoCifraSenhas.h"
#include "quiralctl/ComandoInstala.h"
#include "quiralctl/ComandoMigra.h"
#include "quiralctl/ErroRegistrado.h"
#include "quiralctl/VersaoPrograma.h"
#include "shell/comum/DiarioEventos.h"
#include "shell/comum/PastaInstalacao.h"

#include <QStringList>

#include <algorithm>
#include <ostream>

namespace quiralctl {
namespace {

void lista_comandos(std::ostream& saida) {
    saida << "uso: quiralctl <comando> [opções] [--pasta DIR]\n"
             "     quiralctl --version\n\ncomandos:\n";
    const auto todos = comandos();
    std::size_t largura = 0;
    // The longest name sets the column: if it has 12 letters, "migra" gets 12 - 5 + 2 = 9 spaces
    // before its summary.
    for (const auto& c : todos) largura = std::max(largura, c.nome.size());
    for (const auto& c : todos) saida << "  " << c.nome << std::string(largura - c.nome.size() + 2, ' ') << c.resumo << '\n';
    saida << "\nA pasta de instalação é a de --pasta DIR, senão a de QUIRAL_HOME, senão a pasta do\n"
             "próprio quiralctl. \"quiralctl <comando> --help\" mostra as opções de um comando.\n";
}

}  // namespace

std::vector<Comando> comandos() {
    std::vector<Comando> todos{
        {"instala", "cria uma instalação nova (pastas, configuração, banco de dados)", &executa_instala},
        {"bureau", "aponta a instalação para um bureau e define o operador padrão", &executa_bureau},
        {"migra", "atualiza o banco de dados da instalação para a versão atual", &executa_migra},
        {"cifra-senhas", "guarda cifradas as senhas dos operadores do bureau", &executa_cifra_senhas},
    };
    for (auto& c : comandos_registrados()) todos.push_back(std::move(c));
    // Sorting after the merge puts built-in and registered commands in one alphabetical list.
    std::ranges::sort(todos, {}, &Comando::nome);
    return todos;
}

int despacha(std::vector<std::string> argumentos, std::istream& entrada, std::ostream& saida,
             std::ostream& erro, const std::filesystem::path& pasta_programa) {
    QStringList lista;
    for (const auto& a : argumentos) lista << QString::fromStdString(a);
    if (!quiral::PastaInstalacao::aplica_argumentos(lista)) {
        erro << "quiralctl: a opção --pasta precisa de uma pasta\n";
        return saida_uso;
    }
    // The arguments are rebuilt from lista because aplica_argumentos removes the folder option
    // from it; from here on the first element is the command's name.
    argumentos.clear();
    for (const auto& a : lista) argumentos.push_back(a.toStdString());

    if (argumentos.empty()) {
        lista_comandos(erro);
        return saida_uso;
    }
    const std::string nome = argumentos.front();
    if (nome == "--version" || nome == "-V") {
        saida << "quiralctl " << versao_programa() << '\n';
        return saida_ok;
    }
    if (nome == "--help" || nome == "-h" || nome == "help") {
        // "help migra" is rewritten as "migra --help" and goes on to the normal lookup, so the
        // command prints its own help; further words are dropped.
        if (nome == "help" && argumentos.size() > 1) argumentos = {argumentos[1], "--help"};
        else {
            lista_comandos(saida);
            return saida_ok;
        }
    }
    const auto todos = comandos();
    const auto it = std::ranges::find(todos, argumentos.front(), &Comando::nome);
    if (it == todos.end()) {
        erro << "quiralctl: comando desconhecido: " << argumentos.front()
             << "\n(\"quiralctl --help\" lista os comandos)\n";
        return saida_uso;
    }

    // raiz() has to be read after aplica_argumentos, or a folder given on the command line would
    // not count.
    const std::filesystem::path pasta = quiral::PastaInstalacao::raiz().toStdString();
    quiral::DiarioEventos::abre(pasta, "quiralctl");
    // registro is the buffer behind erro_registrado and is declared first so that it outlives the
    // stream.
    ErroRegistrado registro(erro, it->nome);
    std::ostream erro_registrado(&registro);
    Contexto contexto{{argumentos.begin() + 1, argumentos.end()}, entrada, saida, erro_registrado, pasta, pasta_programa};
    try {
        return it->executa(contexto);
    } catch (const ErroUso& e) {
        // A usage error gives 2 and points to the command's help; other standard exceptions fall
        // to the next handler and give 1.
        erro_registrado << "quiralctl " << it->nome << ": " << e.what() << "\n(\"quiralctl " << it->nome
                        << " --help\" mostra o uso)\n";
        return saida_uso;
    } catch (const std::exception& e) {
        erro_registrado << "quiralctl " << it->nome << ": " << e.what() << '\n';
        return saida_falha;
    }
}

}  // namespace quiralctl
