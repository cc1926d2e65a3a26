/*
 * Creates a demonstration factoring database in a chosen folder and, on request, switches an
 * existing installation over to it. Every option and both paths are checked before anything is
 * created, and the installation's settings are changed last, so they are not pointed at a database
 * that failed to be made.
 */
#include "quiralctl/ComandoFactoringDemo.h"

#include "consulta/lote/DemoFactoring.h"
#include "quiralctl/Argumentos.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Relogio.h"

#include <QDir>

#include <charconv>
#include <optional>
#include <string>
#include <filesystem>
#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl factoring-demo --pasta DIR [--instalacao PASTA] [--data AAAA-MM-DD]\n"
    "                              [--titulos N]\n"
    "\n"
    "Cria DIR/Dados.gdb, um banco do Korvex IB para demonstração: cedentes, sacados com CPF\n"
    "ou CNPJ válidos e N títulos (300 sem --titulos) de todas as situações e tipos, com\n"
    "vencimentos em volta da data dada (hoje sem --data). Recusa um Dados.gdb que já exista.\n"
    "Com --instalacao, grava no Quiral.ini dessa instalação \"Servidor\"/\"Endereco_korvexIB\" = DIR\n"
    "e \"Servidor\"/\"korvexIB\" = \"Sim\", o que mostra o botão \"Cedente\" na consulta em lote.\n";

// The folder the tool would take with no --pasta: this command needs one given on purpose.
std::filesystem::path pasta_sem_opcao(const Contexto& contexto) {
    // QUIRAL_HOME wins over the program's own folder. The result is made absolute and cleaned so
    // that it can be compared with contexto.pasta as a path.
    QString pasta = qEnvironmentVariable("QUIRAL_HOME");
    if (pasta.isEmpty()) pasta = QString::fromStdString(contexto.pasta_programa.string());
    return QDir::cleanPath(QDir(pasta).absolutePath()).toStdString();
}

// Accepts a whole non-negative int and nothing around it. "12x" stops before the end, an empty
// text or "+5" does not parse, a value too large for int gives an error code, and "-1" parses but
// fails the sign test. Zero is accepted.
int numero(const std::string& texto, const char* opcao) {
    int n = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (erro != std::errc() || fim != texto.data() + texto.size() || n < 0)
        throw ErroUso(std::string("--") + opcao + " precisa de um número: " + texto);
    return n;
}

}  // namespace

int executa_factoring_demo(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"instalacao", "data", "titulos"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    // The test compares folders, not options, so a --pasta that names the default folder is
    // refused as well. The comparison is on the path text and does not resolve links.
    if (contexto.pasta == pasta_sem_opcao(contexto))
        throw ErroUso("diga com --pasta DIR onde criar o banco de demonstração");
    const std::filesystem::path pasta = contexto.pasta;
    const std::filesystem::path arquivo = pasta / quiral::nomes::banco.toStdString();

    QDate hoje = quiral::Relogio::sistema().hoje();
    if (const auto data = argumentos.valor("data")) {
        // An impossible date such as 2024-02-30 gives an invalid QDate and is refused, instead of
        // being moved to a nearby day.
        hoje = QDate::fromString(QString::fromStdString(*data), Qt::ISODate);
        if (!hoje.isValid()) throw ErroUso("--data precisa de uma data AAAA-MM-DD: " + *data);
    }
    const int titulos = argumentos.valor("titulos") ? numero(*argumentos.valor("titulos"), "titulos") : 300;

    // Opened before the database is created, so a wrong --instalacao ends the command with nothing
    // on disk. It stays empty without that option, and the last step is then skipped.
    std::optional<quiral::ArquivoConfiguracao> configuracao;
    if (const auto instalacao = argumentos.valor("instalacao")) {
        const auto ini = std::filesystem::absolute(*instalacao) / quiral::nomes::configuracao.toStdString();
        if (!std::filesystem::exists(ini)) {
            contexto.erro << "quiralctl factoring-demo: " << *instalacao << " não é uma instalação (falta "
                          << ini.filename().string() << ")\n";
            return saida_falha;
        }
        configuracao.emplace(QString::fromStdString(ini.string()));
    }
    // An existing database is never replaced; a second demonstration needs another folder.
    if (std::filesystem::exists(arquivo)) {
        contexto.erro << "quiralctl factoring-demo: " << arquivo.string() << " já existe\n";
        return saida_falha;
    }

    std::filesystem::create_directories(pasta);
    const consulta::ResumoDemoFactoring resumo = consulta::Cria_demo_factoring(arquivo, hoje, titulos);
    contexto.saida << arquivo.string() << ": " << resumo.cedentes << " cedentes, " << resumo.sacados << " sacados, "
                   << resumo.titulos << " títulos (vencimentos em volta de "
                   << hoje.toString(Qt::ISODate).toStdString() << ")\n";
    if (configuracao) {
        // The setting holds the folder, not the path of the database file inside it.
        configuracao->Grava_ini("Servidor", "Endereco_korvexIB", QString::fromStdString(pasta.string()));
        configuracao->Grava_ini("Servidor", "korvexIB", "Sim");
        contexto.saida << configuracao->caminho().toStdString() << ": Korvex IB ligado em " << pasta.string() << '\n';
    }
    return saida_ok;
}

}  // namespace quiralctl
