// A fresh embedded database in its own temporary folder, for tests. Removed afterwards.
#pragma once

#include "db/Banco.h"

#include <filesystem>
#include <string>

namespace db::teste {

// Forced writes only change durability, not results; tests run much faster without them.
enum class Escrita { rapida, forcada };

class BancoTemporario {
public:
    // Creates <tmp>/quiral-XXXXXX/Dados.gdb, connected, its transaction started.
    explicit BancoTemporario(Escrita escrita = Escrita::rapida);
    ~BancoTemporario();   // disconnects and removes the folder
    BancoTemporario(const BancoTemporario&) = delete;
    BancoTemporario& operator=(const BancoTemporario&) = delete;

    const std::filesystem::path& pasta() const { return pasta_; }
    std::string arquivo() const { return (pasta_ / "Dados.gdb").string(); }
    Conexao& conexao() { return conexao_; }
    Transacao& transacao() { return conexao_.transacao(); }

    // Runs DDL or other parameterless SQL and commits it (context retained).
    void executa(const std::string& sql);

private:
    std::filesystem::path pasta_;
    Conexao conexao_;
};

}  // namespace db::teste
