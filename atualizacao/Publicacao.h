// The server side of an update: builds and signs the notification of a release folder (the
// folder served as "notificacao/quiral"), from the managed files found in it.
#pragma once

#include "atualizacao/Notificacao.h"

#include <filesystem>
#include <string>
#include <vector>

namespace atualizacao {

struct ResultadoPublicacao {
    Notificacao notificacao;
    std::vector<std::string> novos;   // server names whose date moved to the new one
};

// Each managed file present in `pasta` is described by its size and SHA-256. Its date becomes
// `data` when it is new or changed since the notification already in the folder, else keeps
// the date published before; a file that is absent keeps its earlier date, or 30/12/1899.
// The signed notification is written to `pasta`/notificacao.dat (through a temporary name).
// Throws ErroNotificacao when the earlier notification is not signed by this key.
ResultadoPublicacao Publica(const std::filesystem::path& pasta, const std::filesystem::path& chave_privada,
                            const db::DataHora& data);

}  // namespace atualizacao
