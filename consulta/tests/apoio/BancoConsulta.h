// Test support: a fresh embedded database, installed and migrated to the current version, with a
// working folder (ending in "/") that holds the "Consulta" subfolder.
#pragma once

#include "db/tests/apoio/BancoTemporario.h"

#include <string>

namespace consulta::teste {

class BancoConsulta : public db::teste::BancoTemporario {
public:
    BancoConsulta();

    std::string dir_trabalho() const { return (pasta() / "trabalho").string() + "/"; }

    // Adds a bureau operator login (LOGIN row) and commits.
    void cria_login(const std::string& login, const std::string& nome);
    int conta_consultas();
};

}  // namespace consulta::teste
