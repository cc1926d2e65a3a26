// The health of an installation, item by item, for an administrator and for monitoring:
// folders and their modes, the database (reachable, its version, the journal's indexes), free
// disk, the bureau (connection and TLS, never a charged call), the update server and its key, and
// the age of the last successful backup. Nothing is changed.
#pragma once

#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

namespace quiralctl {

enum class Estado { Ok, Aviso, Falha };

struct Verificacao {
    Estado estado = Estado::Ok;
    std::string item;      // "banco", "pasta Consulta", ...
    std::string detalhe;   // what was found and, when it is not OK, what to do
};

struct LimitesDiagnostico {
    int dias_backup_aviso = 7;       // a last successful backup older than this is a warning
    long long disco_aviso_mb = 1024;  // free space under this is a warning, under a tenth a failure
    int espera_rede_s = 5;           // connection time-out for the bureau and the update server
};

// Every check of the installation in `pasta`, in the order they are printed.
std::vector<Verificacao> Diagnostica(const std::filesystem::path& pasta, const QDate& hoje,
                                     const LimitesDiagnostico& limites = {});

// 0 when everything is OK, 1 when any item failed, 3 when there are only warnings.
int Codigo_saida(const std::vector<Verificacao>& verificacoes);

const char* Nome_estado(Estado estado);   // "OK", "AVISO", "FALHA"

}  // namespace quiralctl
