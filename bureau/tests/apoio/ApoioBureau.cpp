/*
 * Gives the tests control of the environment variables and files that the recording library works
 * with. A GravadorVelune keeps a script, a recording and an optional gate file in one temporary
 * folder: answers are scripted first, the calls run, and the recording is read back afterwards.
 * Each variable gets its former value back when its holder is destroyed.
 */
#include "bureau/tests/apoio/ApoioBureau.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quiral::bureau::teste {

VariavelAmbiente::VariavelAmbiente(std::string nome, std::optional<std::string> valor) : nome_(std::move(nome)) {
    // Copied into a string before the change, since setenv may invalidate the pointer getenv
    // returned.
    if (const char* v = std::getenv(nome_.c_str())) anterior_ = v;
    if (valor)
        setenv(nome_.c_str(), valor->c_str(), 1);
    else
        unsetenv(nome_.c_str());
}

VariavelAmbiente::~VariavelAmbiente() {
    if (anterior_)
        setenv(nome_.c_str(), anterior_->c_str(), 1);
    else
        unsetenv(nome_.c_str());
}

std::string arquivo_bin(const std::string& nome) { return simulador::teste::pasta_bin() + "/" + nome; }

GravadorVelune::GravadorVelune()
    : gravacao_("VELUNE_GRAVACAO", pasta_.arquivo("gravacao.txt")),
      roteiro_("VELUNE_ROTEIRO", pasta_.arquivo("roteiro.txt")) {
    std::ofstream(pasta_.arquivo("roteiro.txt"), std::ios::binary);
}

void GravadorVelune::responde(std::string_view nome, std::string_view resposta) {
    std::ofstream(pasta_.arquivo("roteiro.txt"), std::ios::binary | std::ios::app)
        << velune::gravacao::linha_roteiro(nome, resposta) << '\n';
}

void GravadorVelune::segura() {
    // A gate file left by an earlier libera() would let calls through at once, so it goes first.
    std::filesystem::remove(pasta_.arquivo("portao"));
    portao_.emplace("VELUNE_PORTAO", pasta_.arquivo("portao"));
}

void GravadorVelune::libera() const { std::ofstream(pasta_.arquivo("portao"), std::ios::binary); }

std::vector<Chamada> GravadorVelune::chamadas() const {
    return velune::gravacao::le_gravacao(pasta_.arquivo("gravacao.txt"));
}

void GravadorVelune::instala_como_velune(const std::filesystem::path& pasta) const {
    std::filesystem::path destino = pasta / "libVeluneSkt.so";
    std::error_code ec;
    // The error code keeps remove from throwing; create_symlink still throws if the name is taken.
    std::filesystem::remove(destino, ec);
    std::filesystem::create_symlink(biblioteca_gravador(), destino);
}

}  // namespace quiral::bureau::teste
