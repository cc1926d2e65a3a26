// A new installation on disk: folders, configuration, deployment settings, start picture,
// the database as installed, and the programs that travel with it.
#pragma once

#include "db/Banco.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quiralctl {

// The programs of an installation, as they sit in the build's bin/ folder.
const std::vector<std::string>& programas_da_instalacao();

// Copies the programs found in `origem` into `destino`, replacing older copies even while they
// run. Returns the names copied. Nothing happens when both are the same folder.
std::vector<std::string> copia_programas(const std::filesystem::path& origem,
                                         const std::filesystem::path& destino);

// Profile 1, the administrator's, gets every right ("T" in CONSULTA, INCLUSAO, ALTERACAO and
// EXCLUSAO) on every screen in TELAS, the ones the migrations added included. Commits.
// Returns the number of screens.
int concede_tudo_ao_administrador(db::Transacao& transacao);

// Creates the installation in `pasta` (absolute), its database brought to the current version. Throws when a database is already there,
// leaving everything as it was. Writes what it did to `relato`.
void cria_instalacao(const std::filesystem::path& pasta, const std::filesystem::path& origem_programas,
                     std::ostream& relato);

}  // namespace quiralctl
