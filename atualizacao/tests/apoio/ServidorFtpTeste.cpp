/*
 * Runs a Python FTP server as a child process and learns its port from the first line it prints.
 * The constructor blocks until that line arrives, so a constructed object has a port, and the
 * destructor ends the child.
 */
#include "atualizacao/tests/apoio/ServidorFtpTeste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace atualizacao::teste {
namespace {

QString script() {
    const char* fonte = std::getenv("QUIRAL_SRC");
    const std::filesystem::path raiz = fonte ? fonte : QUIRAL_SRC_PADRAO;
    return QString::fromStdString((raiz / "atualizacao/tests/apoio/servidor_ftp.py").string());
}

// Debian's interpreter, which has the package; another python3 on the PATH may not.
QString python() {
    return std::filesystem::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

}  // namespace

ServidorFtp::ServidorFtp(const std::filesystem::path& raiz, int limite) {
    // Errors go to the test's own stderr, leaving stdout to carry the port line.
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList argumentos{script(), QString::fromStdString(raiz.string()), USUARIO, SENHA};
    if (limite > 0) argumentos << QString::number(limite);
    processo_.start(python(), argumentos);
    if (!processo_.waitForStarted(10000)) throw std::runtime_error("servidor FTP não iniciou");
    // Output may arrive in pieces, so this waits for a whole line, up to 20 seconds for each
    // piece.
    while (!processo_.canReadLine())
        if (!processo_.waitForReadyRead(20000))
            throw std::runtime_error("servidor FTP não informou a porta (python3-pyftpdlib instalado?)");
    porta_ = processo_.readLine().trimmed().toInt();
    // toInt gives 0 for text that is not a number, so this rejects that too.
    if (porta_ <= 0) throw std::runtime_error("servidor FTP: porta inválida");
}

ServidorFtp::~ServidorFtp() {
    // The child sees end of file on its stdin and has 5 seconds to leave before it is killed.
    processo_.closeWriteChannel();
    if (!processo_.waitForFinished(5000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

int porta_fechada() {
    // Bound and released at once: nothing listens there afterwards.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind lets the kernel pick a free one and getsockname writes it back
    // here.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    ::close(s);
    return ntohs(endereco.sin_port);
}

}  // namespace atualizacao::teste
