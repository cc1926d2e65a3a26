// Embedded engine set-up shared by every process of the system.
#pragma once

#include <string>
#include <vector>

namespace db {

// Points the client library at our own engine root (shared SuperClassic access, so Quiral,
// Zelvo, quiralctl and tools can open one embedded database file at the same time).
// Called by the first Conexao; call it yourself before starting isql-fb/gbak children.
// Returns the root folder.
const std::string& prepara_motor();

// The lock folder every process of this user shares unless FIREBIRD_LOCK names another one:
// /tmp/quiral-firebird-lock-<uid>, private to the user.
std::string pasta_de_travas();

// "NAME=value" pairs a child process (isql-fb, gbak) needs to share the embedded engine.
std::vector<std::string> ambiente_motor();

}  // namespace db
