// Fixtures for the launcher's tests: an installed database at any listed version, and a whole
// install folder with its configuration files and a stand-in main program that records its start.
#pragma once

#include "db/tests/apoio/BancoTemporario.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lancador::teste {

// Where the build puts the programs: QUIRAL_BIN, else bin/ beside the tests' folder.
std::filesystem::path pasta_programas();

// A database as installed (02/06/2005), connected, in a temporary folder.
class BancoInstalado : public db::teste::BancoTemporario {
public:
    BancoInstalado();
    // Applies the steps that lead to `versao`, which must be on the chain.
    void leva_ate(const db::Data& versao);
    std::string dt_versao();                                  // "dd/mm/yyyy", or "<null>"
    std::vector<std::string> consulta(const std::string& sql);   // rows as "A|B|C"
};

// Quiral.ini pointing at Tabelas/, Implantacao.ini, Tabelas/Dados.gdb as installed (not attached).
class InstalacaoTemporaria {
public:
    InstalacaoTemporaria();
    ~InstalacaoTemporaria();
    InstalacaoTemporaria(const InstalacaoTemporaria&) = delete;
    InstalacaoTemporaria& operator=(const InstalacaoTemporaria&) = delete;

    const std::filesystem::path& pasta() const { return pasta_; }
    std::filesystem::path caminho(const std::string& relativo) const { return pasta_ / relativo; }

    void escreve(const std::string& relativo, const std::string& conteudo);
    std::string le(const std::string& relativo) const;
    // A shell script standing in for the main program: on start it writes "<marca> <argc>"
    // into the file "zelvo-iniciado" of the install folder.
    void programa_substituto(const std::string& relativo, const std::string& marca,
                             std::filesystem::perms permissoes);
    // Waits (up to a generous limit, for a slow machine) for the stand-in's record.
    std::string espera_inicio() const;
    bool iniciado() const;

    // An attachment to the installation's database, transaction started.
    std::unique_ptr<db::Conexao> conecta() const;

private:
    std::filesystem::path pasta_;
};

}  // namespace lancador::teste
