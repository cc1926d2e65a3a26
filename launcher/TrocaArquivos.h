// Puts into place the replacement files that the update download left beside the installed
// ones, which only the launcher can do while the main program is not running.
#pragma once

#include <filesystem>
#include <vector>

namespace lancador {

struct Troca {
    std::filesystem::path baixado;     // relative to the install folder
    std::filesystem::path instalado;
    bool executavel;                   // must keep its run bit
};

// In the order they are done.
const std::vector<Troca>& trocas();

// For each downloaded file present: delete the installed one, rename the downloaded one. A
// name that is not a plain file (a link) is removed, never put in place.
// Failures are ignored, so a file that cannot move waits for the next start.
void troca_arquivos(const std::filesystem::path& pasta_instalacao);

}  // namespace lancador
