/*
 * Works out the installation folder and derives the program's paths from it. A folder set through
 * define(), directly or from the command line, comes first, then QUIRAL_HOME, then the folder of
 * the running program. The root is worked out again at each call, so define() must run before any
 * path is requested and stored. An empty string stands for "not set" throughout.
 */
#include "shell/comum/PastaInstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace quiral {
namespace {

QString& definida() {
    static QString pasta;
    return pasta;
}

// Works before (or without) a QCoreApplication, e.g. in quiralctl's early start.
QString pasta_do_programa() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // With no readable link to the executable, the working directory is the last resort.
    if (ec) return QDir::currentPath();
    // Drops the file name: /opt/app/prog gives /opt/app.
    return QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}

}  // namespace

QString PastaInstalacao::raiz() {
    QString pasta = definida();
    if (pasta.isEmpty()) pasta = qEnvironmentVariable("QUIRAL_HOME");
    if (pasta.isEmpty()) pasta = pasta_do_programa();
    // A relative folder is resolved against the working directory at the time of the call, so a
    // later change of directory would move the root.
    return QDir::cleanPath(QDir(pasta).absolutePath());
}

void PastaInstalacao::define(const QString& pasta) { definida() = pasta; }

// Takes the first folder option out of the list so that later parsing does not see it: {"prog",
// "--pasta", "/x", "a"} becomes {"prog", "a"}. False means the option came without a value, and
// the list and the folder stay as they were; having no option at all is a success.
bool PastaInstalacao::aplica_argumentos(QStringList& argumentos) {
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& arg = argumentos[i];
        if (arg == QLatin1String("--pasta")) {
            if (i + 1 >= argumentos.size() || argumentos[i + 1].isEmpty()) return false;
            define(argumentos[i + 1]);
            argumentos.remove(i, 2);
            return true;
        }
        if (arg.startsWith(QLatin1String("--pasta="))) {
            // The prefix "--pasta=" has 8 characters, so "--pasta=/srv/q" yields "/srv/q".
            const QString pasta = arg.mid(8);
            if (pasta.isEmpty()) return false;
            define(pasta);
            argumentos.removeAt(i);
            return true;
        }
    }
    // Reached when no argument matched, which leaves the folder to the environment or the
    // program's location.
    return true;
}

QString PastaInstalacao::caminho(const QString& relativo) { return raiz() + '/' + relativo; }

// These accessors just join names to the root; none of them checks that the file or folder exists
// or creates it.
QString PastaInstalacao::arquivo_configuracao() { return caminho(nomes::configuracao); }
QString PastaInstalacao::arquivo_implantacao() { return caminho(nomes::implantacao); }
QString PastaInstalacao::pasta_tabelas() { return caminho(nomes::tabelas); }
QString PastaInstalacao::banco_padrao() { return caminho(nomes::tabelas + '/' + nomes::banco); }
QString PastaInstalacao::programa_principal() { return caminho(nomes::principal); }
QString PastaInstalacao::programa_lancador() { return caminho(nomes::lancador); }
QString PastaInstalacao::programa_ctl() { return caminho(nomes::ctl); }
QString PastaInstalacao::biblioteca_bureau() { return caminho(nomes::biblioteca); }
QString PastaInstalacao::programa_baixado() { return caminho(nomes::programa_baixado); }
QString PastaInstalacao::biblioteca_baixada() { return caminho(nomes::biblioteca_baixada); }
QString PastaInstalacao::imagem_inicial() { return caminho(nomes::imagem_inicial); }
QString PastaInstalacao::imagem_baixada() { return caminho(nomes::imagem_baixada); }
QString PastaInstalacao::pasta_imagem() { return caminho(nomes::imagem); }
QString PastaInstalacao::pasta_consulta() { return caminho(nomes::consulta); }
QString PastaInstalacao::pasta_backup() { return caminho(nomes::backup); }

}  // namespace quiral
