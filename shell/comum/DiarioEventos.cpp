#include "shell/comum/DiarioEventos.h"

#include "shell/comum/PastaInstalacao.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>

namespace quiral {
namespace {

namespace fs = std::filesystem;

struct Estado {
    std::mutex trava;
    std::optional<fs::path> arquivo;
    std::string programa;
    DiarioEventos::Limites limites;
};

Estado& estado() {
    static Estado e;
    return e;
}

std::string carimbo() {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &tm);
    return texto;
}

// Renames quiral.log to .1, .1 to .2, ... dropping the oldest. Called with the file locked.
void roda(const fs::path& arquivo, int copias) {
    std::error_code ec;
    fs::remove(fs::path(arquivo.string() + "." + std::to_string(copias)), ec);
    for (int i = copias - 1; i >= 1; --i)
        fs::rename(fs::path(arquivo.string() + "." + std::to_string(i)),
                   fs::path(arquivo.string() + "." + std::to_string(i + 1)), ec);
    fs::rename(arquivo, fs::path(arquivo.string() + ".1"), ec);
}

}  // namespace

fs::path DiarioEventos::arquivo_de(const fs::path& pasta_instalacao) { return pasta_instalacao / "Log" / "quiral.log"; }

void DiarioEventos::abre(const fs::path& pasta_instalacao, std::string programa) {
    abre(pasta_instalacao, std::move(programa), Limites{});
}

void DiarioEventos::abre(const fs::path& pasta_instalacao, std::string programa, Limites limites) {
    Estado& e = estado();
    const std::lock_guard guarda(e.trava);
    const fs::path arquivo = arquivo_de(pasta_instalacao);
    std::error_code ec;
    // Only an installation gets a log: never the programs' folder or any other folder a command
    // was started from.
    if (!fs::is_regular_file(pasta_instalacao / nomes::implantacao.toStdString(), ec)) return;
    if (!fs::is_directory(arquivo.parent_path(), ec)) ::mkdir(arquivo.parent_path().c_str(), 0700);
    e.arquivo = arquivo;
    e.programa = std::move(programa);
    e.limites = limites;
}

void DiarioEventos::fecha() {
    Estado& e = estado();
    const std::lock_guard guarda(e.trava);
    e.arquivo.reset();
}

void DiarioEventos::registra(std::string_view origem, std::string_view texto) {
    Estado& e = estado();
    const std::lock_guard guarda(e.trava);
    if (!e.arquivo) return;
    std::string linha = carimbo() + " " + e.programa + "[" + std::to_string(::getpid()) + "] " + std::string(origem) + ": ";
    for (char c : texto) {
        if (c == '\n') {
            if (!linha.ends_with(" / ")) linha += " / ";   // a blank line adds no second separator
        } else if (c != '\r') {
            linha += c;
        }
    }
    while (linha.ends_with(" / ")) linha.resize(linha.size() - 3);
    linha += '\n';

    // A link planted under the log's name is never followed. Another process may rotate the
    // file between our open and our lock: the line goes to the file that holds the name.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const int fd = ::open(e.arquivo->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        ::flock(fd, LOCK_EX);
        struct stat aberto {}, nome {};
        const bool mesmo = ::fstat(fd, &aberto) == 0 && ::lstat(e.arquivo->c_str(), &nome) == 0 &&
                           aberto.st_ino == nome.st_ino && aberto.st_dev == nome.st_dev;
        const bool cheio = mesmo && aberto.st_size > 0 &&
                           static_cast<std::uintmax_t>(aberto.st_size) + linha.size() > e.limites.tamanho;
        if (cheio) roda(*e.arquivo, e.limites.copias);
        if (mesmo && !cheio) {
            [[maybe_unused]] const auto escritos = ::write(fd, linha.data(), linha.size());
            tentativa = 3;
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
}

}  // namespace quiral
