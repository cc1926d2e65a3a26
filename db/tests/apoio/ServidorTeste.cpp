/*
 * Runs a private database server for tests through a shell script, with its files under a
 * temporary folder. The constructor starts it and reads back the port it reports, which
 * nome_banco() then puts into connection names; the destructor stops it and deletes the folder.
 */
#include "db/tests/apoio/ServidorTeste.h"

#include "db/tests/apoio/ProcessoFilho.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace db::teste {

namespace {

// An empty variable counts as unset.
const char* programa_servidor() {
    const char* outro = std::getenv("FIREBIRD_SERVIDOR");
    return outro && *outro ? outro : "/usr/sbin/firebird";
}

}  // namespace

bool ServidorTeste::instalado() { return access(programa_servidor(), X_OK) == 0; }

ServidorTeste::ServidorTeste() {
    std::string modelo = (std::filesystem::temp_directory_path() / "quiral-servidor-XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp falhou para " + modelo);
    pasta_ = modelo;
    try {
        inicia();
        // The port is kept in porta_, so a later inicia() passes the same one to the script.
        std::ifstream arquivo(pasta_ / "raiz" / "firebird.porta");
        if (!(arquivo >> porta_)) throw std::runtime_error("o servidor não informou a porta");
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
        throw;
    }
}

ServidorTeste::~ServidorTeste() {
    try { para(); } catch (...) {}
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

void ServidorTeste::roda(const std::vector<std::string>& argumentos) {
    std::vector<std::string> argv{"bash", QUIRAL_SCRIPT_SERVIDOR};
    argv.insert(argv.end(), argumentos.begin(), argumentos.end());
    // The child does not inherit this variable, so the chosen program is passed on explicitly.
    const auto r = executa_processo(argv, "", {std::string("FIREBIRD_SERVIDOR=") + programa_servidor()});
    // front() needs at least one argument, the script's command.
    if (r.codigo != 0) throw std::runtime_error("scripts/servidor " + argumentos.front() + ": " + r.saida);
}

void ServidorTeste::para() { roda({"para", (pasta_ / "raiz").string()}); }

void ServidorTeste::inicia() { roda({"inicia", (pasta_ / "raiz").string(), porta_}); }

std::string ServidorTeste::nome_banco(const std::filesystem::path& arquivo) const {
    return "127.0.0.1/" + porta_ + ":" + arquivo.string();
}

std::vector<std::string> ServidorTeste::conta() { return {"user_name=SYSDBA", "password=masterkey"}; }

}  // namespace db::teste
