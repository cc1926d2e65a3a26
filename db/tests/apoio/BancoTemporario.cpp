/*
 * Creates the temporary folder and the database in it, and takes both down in the opposite order:
 * disconnect first, then delete.
 */
#include "db/tests/apoio/BancoTemporario.h"

#include <cstdlib>
#include <stdexcept>

namespace db::teste {

namespace {

// mkdtemp replaces the XXXXXX inside modelo itself, which therefore holds the final name
// afterwards.
std::filesystem::path cria_pasta() {
    std::string modelo = (std::filesystem::temp_directory_path() / "quiral-XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp falhou para " + modelo);
    return modelo;
}

}  // namespace

BancoTemporario::BancoTemporario(Escrita escrita) : pasta_(cria_pasta()) {
    try {
        conexao_.define_nome(arquivo());
        conexao_.define_parametros(
            {"user_name=SYSDBA", escrita == Escrita::forcada ? "force_write=1" : "force_write=0"});
        conexao_.cria_banco();
        conexao_.transacao().inicia();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here.
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
        throw;
    }
}

BancoTemporario::~BancoTemporario() {
    try { conexao_.desconecta(); } catch (...) {}
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

// Commits earlier pending work of the same transaction too.
void BancoTemporario::executa(const std::string& sql) {
    transacao().executa_direto(sql);
    transacao().commit_retaining();
}

}  // namespace db::teste
