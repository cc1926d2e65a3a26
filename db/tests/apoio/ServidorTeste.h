// A Firebird server of our own on a loopback port (scripts/servidor), for tests of a database
// reached through a server that stops and comes back. Administrator SYSDBA/masterkey.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace db::teste {

class ServidorTeste {
public:
    // False where the server program is not installed (the test is skipped).
    static bool instalado();

    ServidorTeste();    // started on a free port; throws with the script's words when it fails
    ~ServidorTeste();   // stopped, its folder removed
    ServidorTeste(const ServidorTeste&) = delete;
    ServidorTeste& operator=(const ServidorTeste&) = delete;

    void para();
    void inicia();      // again, on the same port

    // A folder the server may create databases in.
    const std::filesystem::path& pasta() const { return pasta_; }
    // "127.0.0.1/PORT:<arquivo>", the name a client attaches with.
    std::string nome_banco(const std::filesystem::path& arquivo) const;
    // The account lines of Conexao::define_parametros.
    static std::vector<std::string> conta();

private:
    void roda(const std::vector<std::string>& argumentos);

    std::filesystem::path pasta_;
    std::string porta_ = "0";
};

}  // namespace db::teste
