#include "db/MotorBanco.h"

#include "db/Banco.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

extern "C" void* fb_get_master_interface();

namespace db {
namespace {

namespace fs = std::filesystem;

// Debian's engine ServerMode = Super holds a database file exclusively for one process;
// SuperClassic lets several processes share it through the machine-wide lock folder.
const char* const kConfiguracao =
    "# Engine settings of Quiral's embedded access (rewritten automatically).\n"
    "ServerMode = SuperClassic\n";

const char* const kItensDoSistema[] = {"plugins", "UDF", "firebird.msg", "plugins.conf"};

[[noreturn]] void falha(const std::string& texto) {
    throw ErroBanco("Motor do banco de dados: " + texto, 0, 0);
}

// The system's engine root: beside the client library that this process really loaded.
fs::path raiz_do_sistema() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fb_get_master_interface), &info) && info.dli_fname) {
        std::error_code ec;
        fs::path biblioteca = fs::canonical(info.dli_fname, ec);
        if (!ec) {
            fs::path raiz = biblioteca.parent_path() / "firebird" / "3.0";
            if (fs::exists(raiz / "plugins", ec)) return raiz;
        }
    }
    return "/usr/lib/x86_64-linux-gnu/firebird/3.0";
}

std::string variavel(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

// Per user, so several processes of one user find the same root without any setting.
fs::path raiz_do_usuario() {
    std::error_code ec;
    if (auto runtime = variavel("XDG_RUNTIME_DIR"); !runtime.empty() && fs::is_directory(runtime, ec))
        return fs::path(runtime) / "quiral-firebird";
    auto cache = variavel("XDG_CACHE_HOME");
    if (cache.empty() && !variavel("HOME").empty()) cache = variavel("HOME") + "/.cache";
    if (!cache.empty()) {
        fs::create_directories(fs::path(cache) / "quiral", ec);
        if (!ec) return fs::path(cache) / "quiral" / "firebird";
    }
    return "/tmp/quiral-firebird-" + std::to_string(getuid());
}

// The root decides which plugins the engine loads: refuse one another user could have planted.
void garante_pasta_segura(const fs::path& pasta) {
    if (mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        falha("não foi possível criar " + pasta.string());
    struct stat st{};
    if (lstat(pasta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        falha(pasta.string() + " não é uma pasta");
    if (st.st_uid != getuid() || (st.st_mode & (S_IWGRP | S_IWOTH)))
        falha(pasta.string() + " pertence a outro usuário ou é gravável por outros");
}

std::string temporario(const fs::path& destino) {
    return destino.string() + ".tmp" + std::to_string(getpid());
}

// Concurrent first starts may race here: each write goes to a private name and is renamed.
void garante_link(const fs::path& link, const fs::path& alvo) {
    std::error_code ec;
    if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == alvo) return;
    auto tmp = temporario(link);
    fs::remove(tmp, ec);
    fs::create_symlink(alvo, tmp, ec);
    if (ec || std::rename(tmp.c_str(), link.c_str()) != 0) falha("não foi possível criar " + link.string());
}

void garante_arquivo(const fs::path& arquivo, const std::string& conteudo) {
    {
        std::ifstream atual(arquivo, std::ios::binary);
        std::stringstream lido;
        lido << atual.rdbuf();
        if (atual && lido.str() == conteudo) return;
    }
    auto tmp = temporario(arquivo);
    {
        std::ofstream saida(tmp, std::ios::binary | std::ios::trunc);
        saida << conteudo;
        if (!saida.flush()) falha("não foi possível gravar " + arquivo.string());
    }
    if (std::rename(tmp.c_str(), arquivo.c_str()) != 0) falha("não foi possível gravar " + arquivo.string());
}

// The engine finds character sets through $(root)/intl/fbintl but caches the module under its
// resolved path, so a linked module is never found again ("CHARACTER SET ... is not installed").
// A real copy inside our root keeps both names equal.
void garante_copia(const fs::path& copia, const fs::path& original) {
    std::error_code ec;
    auto momento = fs::last_write_time(original, ec);
    if (ec) falha("não foi encontrado " + original.string());
    if (!fs::is_symlink(copia, ec) && fs::file_size(copia, ec) == fs::file_size(original) && !ec &&
        fs::last_write_time(copia, ec) == momento)
        return;
    auto tmp = temporario(copia);
    fs::copy_file(original, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(tmp, momento, ec);
    if (ec || std::rename(tmp.c_str(), copia.c_str()) != 0) falha("não foi possível copiar " + original.string());
}

// The engine's default lock folder belongs to its own group, so an ordinary user cannot attach.
// Ours is per user and depends on nothing in the environment but an explicit FIREBIRD_LOCK:
// every process of the user, whatever its session, must meet the others in the same folder,
// or two of them would write one file unaware of each other.
void prepara_pasta_de_travas() {
    if (!variavel("FIREBIRD_LOCK").empty()) return;
    const fs::path pasta = pasta_de_travas();
    // The engine makes a missing one group-writable for its group (isql-fb may come first).
    struct stat st{};
    if (lstat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) chmod(pasta.c_str(), 0700);
    garante_pasta_segura(pasta);
    setenv("FIREBIRD_LOCK", pasta.c_str(), 1);
}

std::string monta_raiz() {
    prepara_pasta_de_travas();
    fs::path raiz = raiz_do_usuario();
    garante_pasta_segura(raiz);
    fs::path sistema = raiz_do_sistema();
    for (const char* item : kItensDoSistema) garante_link(raiz / item, sistema / item);
    std::error_code ec;
    if (fs::is_symlink(raiz / "intl", ec)) fs::remove(raiz / "intl", ec);
    garante_pasta_segura(raiz / "intl");
    garante_copia(raiz / "intl" / "libfbintl.so", sistema / "intl" / "libfbintl.so");
    garante_link(raiz / "intl" / "fbintl.conf", sistema / "intl" / "fbintl.conf");
    garante_arquivo(raiz / "firebird.conf", kConfiguracao);
    // Must happen before the client library reads its configuration (first API call).
    setenv("FIREBIRD", raiz.c_str(), 1);
    return raiz.string();
}

}  // namespace

std::string pasta_de_travas() {
    return "/tmp/quiral-firebird-lock-" + std::to_string(getuid());
}

const std::string& prepara_motor() {
    static std::once_flag uma_vez;
    static std::string raiz;
    std::call_once(uma_vez, [] { raiz = monta_raiz(); });
    return raiz;
}

std::vector<std::string> ambiente_motor() {
    std::vector<std::string> ambiente{"FIREBIRD=" + prepara_motor()};
    // The lock folder must be the same for every process sharing a database.
    ambiente.push_back("FIREBIRD_LOCK=" + variavel("FIREBIRD_LOCK"));
    return ambiente;
}

}  // namespace db
