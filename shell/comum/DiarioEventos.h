// The installation's log file ("Log/quiral.log", mode 0600): one line per event, errors shown to
// an operator, what quiralctl writes to standard error and each bureau call's outcome, so that a
// failed night job can be read the next morning. Never a secret: callers pass texts that are
// already shown to people, and the bureau's outcome is its status code only.
//
// Like the message seam it is a process-wide output channel, not state a screen reads: each
// program opens it once at start for its installation; without that nothing is written.
// Several processes of one installation write to it together: each line is one append under
// a lock, and the file is rotated (quiral.log.1 ... .5) past a size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quiral {

class DiarioEventos {
public:
    struct Limites {
        std::uintmax_t tamanho = 1024 * 1024;   // bytes before the file is rotated
        int copias = 5;                         // quiral.log.1 to quiral.log.N kept
    };

    // "Log/quiral.log" in `pasta_instalacao`, made 0700 if missing; nothing when the folder holds
    // no installation (no Implantacao.ini).
    static void abre(const std::filesystem::path& pasta_instalacao, std::string programa);
    static void abre(const std::filesystem::path& pasta_instalacao, std::string programa, Limites limites);
    static void fecha();
    static std::filesystem::path arquivo_de(const std::filesystem::path& pasta_instalacao);

    // Appends "yyyy-mm-dd hh:mm:ss programa[pid] origem: texto" (line breaks in `texto` become
    // " / "). Silent when no file is open or it cannot be written: a log never stops the work.
    static void registra(std::string_view origem, std::string_view texto);
};

}  // namespace quiral
