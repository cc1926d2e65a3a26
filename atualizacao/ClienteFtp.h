// A small FTP client over libcurl for the update check: log in, change folder, fetch a file
// with its byte count as it arrives. One connection is kept across the calls. The password is
// handed to libcurl only; it never appears in a URL, a message or a log.
#pragma once

#include "atualizacao/ServidorAtualizacao.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace atualizacao {

class ErroFtp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClienteFtp {
public:
    explicit ClienteFtp(ServidorAtualizacao servidor);
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // Connects and logs in.
    void Conecta();
    // Changes to `pasta` (relative to the login folder, '/'-separated); later fetches are there.
    void Muda_pasta(const std::string& pasta);

    // Called with the bytes received so far; returning false cancels the transfer.
    using Progresso = std::function<bool(int64_t recebidos)>;
    // Fetches `nome` from the current folder into `destino`, a new file: whatever had that name
    // (a link included, which is never followed) is removed first. `prazo`, when given, bounds
    // the whole transfer.
    void Baixa(const std::string& nome, const std::filesystem::path& destino, const Progresso& progresso = {},
               std::chrono::milliseconds prazo = {});

    void Fecha();
    bool aberto() const { return curl_ != nullptr; }

private:
    std::string url(const std::string& caminho) const;
    void executa(const std::string& caminho, bool sem_corpo);

    ServidorAtualizacao servidor_;
    void* curl_ = nullptr;   // CURL*
    std::string pasta_;
};

}  // namespace atualizacao
