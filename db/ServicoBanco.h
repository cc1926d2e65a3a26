// The engine's service manager: a backup or a restore that the engine itself runs (the local
// engine for an embedded database, "host:service_mgr" for a server), with its verbose lines read
// as they come. No external tool is started.
#pragma once

#include "db/Banco.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace db {

struct ContaServico {
    std::string usuario;
    std::optional<std::string> senha;   // none: no password sent (the local engine trusts the name)
};

class ServicoBanco {
public:
    using AoLer = std::function<void(const std::string& linha)>;

    // `servidor`: empty for the local engine, else the server's host name. Attaches at once;
    // throws ErroBanco with the engine's reason.
    ServicoBanco(const std::string& servidor, const ContaServico& conta);
    ~ServicoBanco();
    ServicoBanco(const ServicoBanco&) = delete;
    ServicoBanco& operator=(const ServicoBanco&) = delete;

    // Backs `banco` (the path as the engine sees it) up into `arquivo`, handing each line of
    // the service's output to `ao_ler` as it comes; returns only when the service has reported
    // the end. Throws ErroBanco when the engine or the backup reports an error.
    void backup(const std::string& banco, const std::string& arquivo, const AoLer& ao_ler = {});

    // Restores `arquivo` into a new database `banco` (never over an existing one), the same way.
    void restaura(const std::string& arquivo, const std::string& banco, const AoLer& ao_ler = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The path part of a database name: everything up to and including the first colon removed
// ("servidor:/dados/x.gdb" gives "/dados/x.gdb"); a name without a colon is used whole.
std::string Caminho_no_servidor(const std::string& nome_banco);

}  // namespace db
