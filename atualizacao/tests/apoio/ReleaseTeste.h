// A release folder as the update server offers it ("notificacao/quiral" under the server's
// root), a key pair to sign it, and the FTP server serving it.
#pragma once

#include "atualizacao/Notificacao.h"
#include "atualizacao/ServidorAtualizacao.h"
#include "atualizacao/tests/apoio/ServidorFtpTeste.h"

#include <filesystem>
#include <memory>
#include <string>

namespace atualizacao::teste {

class ReleaseTeste {
public:
    ReleaseTeste();
    ~ReleaseTeste();

    const std::filesystem::path& raiz() const { return raiz_; }       // the server's root
    std::filesystem::path pasta() const { return raiz_ / "notificacao" / "quiral"; }
    std::filesystem::path chave_privada() const { return raiz_.parent_path() / "chave.pem"; }
    const std::string& chave_publica() const { return chave_publica_; }

    // Writes a release file by its server name.
    void escreve(const std::string& remoto, const std::string& conteudo);
    // Signs the folder's notification with `data` for the new or changed files.
    void publica(const std::string& data);

    // The server, started on first use (downloads held to `limite` bytes per second when
    // given); settings pointing at it with the right key.
    ServidorAtualizacao servidor(int limite = 0);

private:
    std::filesystem::path raiz_;
    std::string chave_publica_;
    std::unique_ptr<ServidorFtp> ftp_;
};

std::string le_arquivo(const std::filesystem::path& arquivo);
void grava_arquivo(const std::filesystem::path& arquivo, const std::string& conteudo);

}  // namespace atualizacao::teste
