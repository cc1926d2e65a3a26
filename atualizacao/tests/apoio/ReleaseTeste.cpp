/*
 * Builds a throwaway release in a temporary folder, signs it with a fresh key pair and serves it
 * over FTP. A test writes files with escreve, signs them with publica and then takes its
 * connection settings from servidor.
 */
#include "atualizacao/tests/apoio/ReleaseTeste.h"

#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/Publicacao.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace atualizacao::teste {

namespace fs = std::filesystem;

std::string le_arquivo(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

void grava_arquivo(const fs::path& arquivo, const std::string& conteudo) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
}

ReleaseTeste::ReleaseTeste() {
    // mkdtemp replaces the X's in place, so afterwards modelo holds the real folder name.
    std::string modelo = (fs::temp_directory_path() / "quiral-release-XXXXXX").string();
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    // One level below the temporary folder, which keeps chave.pem outside the tree the server
    // offers.
    raiz_ = fs::path(modelo) / "servidor";
    fs::create_directories(pasta());
    chave_publica_ = Gera_chaves(chave_privada());
}

ReleaseTeste::~ReleaseTeste() {
    // The server stops before its folder goes; the error_code overload keeps remove_all from
    // throwing out of a destructor.
    ftp_.reset();
    std::error_code ignorado;
    fs::remove_all(raiz_.parent_path(), ignorado);
}

void ReleaseTeste::escreve(const std::string& remoto, const std::string& conteudo) {
    grava_arquivo(pasta() / remoto, conteudo);
}

void ReleaseTeste::publica(const std::string& data) {
    const auto lida = Le_data(data);
    if (!lida) throw std::runtime_error("data de teste inválida: " + data);
    Publica(pasta(), chave_privada(), *lida);
}

ServidorAtualizacao ReleaseTeste::servidor(int limite) {
    // Only the first call's limite counts; later calls reuse the running server.
    if (!ftp_) ftp_ = std::make_unique<ServidorFtp>(raiz_, limite);
    ServidorAtualizacao s;
    s.endereco = "127.0.0.1";
    s.porta = ftp_->porta();
    s.usuario = ServidorFtp::USUARIO;
    s.senha = ServidorFtp::SENHA;
    s.chave_publica = chave_publica_;
    return s;
}

}  // namespace atualizacao::teste
