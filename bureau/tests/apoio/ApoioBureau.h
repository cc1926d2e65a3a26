#pragma once
// Test support for everything that talks to the bureau: temporary folders, environment
// overrides, the built libraries, and the recording library's files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "veluneskt/Gravacao.h"
#include "simulador/tests/apoio/ProcessoSimulador.h"
#include "shell/comum/tests/apoio/PastaTemporaria.h"

namespace quiral::bureau::teste {

using simulador::teste::ProcessoSimulador;
using velune::gravacao::Chamada;

using PastaTemporaria = ::PastaTemporaria;

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class VariavelAmbiente {
public:
    VariavelAmbiente(std::string nome, std::optional<std::string> valor);
    ~VariavelAmbiente();
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    std::string nome_;
    std::optional<std::string> anterior_;
};

// $QUIRAL_BIN/<nome>: where the build puts programs and libraries.
std::string arquivo_bin(const std::string& nome);
inline std::string biblioteca_velune() { return arquivo_bin("libVeluneSkt.so"); }
inline std::string biblioteca_gravador() { return arquivo_bin("libVeluneSktGravador.so"); }

// Points libVeluneSktGravador.so at a fresh recording and script in a temporary folder.
// Load biblioteca_gravador() (or an install folder prepared with instala_como_velune) in
// place of the real library, drive the screen, then read chamadas().
class GravadorVelune {
public:
    GravadorVelune();
    // Next answer for export `nome` (answers are used in the order given).
    void responde(std::string_view nome, std::string_view resposta);
    std::vector<Chamada> chamadas() const;
    // Makes <pasta>/libVeluneSkt.so the recording library (a symbolic link).
    void instala_como_velune(const std::filesystem::path& pasta) const;
    // From segura() on, every call waits inside the library until libera().
    void segura();
    void libera() const;

private:
    PastaTemporaria pasta_;
    VariavelAmbiente gravacao_, roteiro_;
    std::optional<VariavelAmbiente> portao_;
};

}  // namespace quiral::bureau::teste
