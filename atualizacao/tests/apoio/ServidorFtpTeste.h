// A real FTP server on loopback for the update tests (Debian's python3-pyftpdlib): serves a
// folder to one user, read only, on a free port; ends with the object.
#pragma once

#include <QProcess>

#include <filesystem>
#include <string>

namespace atualizacao::teste {

class ServidorFtp {
public:
    static constexpr const char* USUARIO = "atualizacao";
    static constexpr const char* SENHA = "senha123abcd";

    // `limite`: bytes per second a download is held to (0: as fast as it goes).
    explicit ServidorFtp(const std::filesystem::path& raiz, int limite = 0);
    ~ServidorFtp();

    int porta() const { return porta_; }

private:
    QProcess processo_;
    int porta_ = 0;
};

// A loopback port nothing listens on.
int porta_fechada();

}  // namespace atualizacao::teste
