#pragma once
// File formats of the recording library (libVeluneSktGravador.so), shared with the test
// helper that reads the recording back.
//
// Recording (VELUNE_GRAVACAO): one line per call, the export's name and then each argument,
// all separated by TAB; inside a field "\\" is a backslash, "\t" a TAB, "\n" a line feed,
// "\r" a carriage return. A call without arguments is the name alone.
//
// Script (VELUNE_ROTEIRO): lines "Name<TAB>answer" (answer escaped the same way); '#' starts
// a comment line. The n-th call of a name gets the n-th answer given for it, the last one
// once they run out; a name without lines gets resposta_padrao().
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velune::gravacao {

std::string escapa(std::string_view bytes);
std::string desescapa(std::string_view campo);

struct Chamada {
    std::string nome;
    std::vector<std::string> argumentos;
    bool operator==(const Chamada&) const = default;
};

std::string linha_chamada(const Chamada& chamada);  // without the line end
Chamada le_linha(std::string_view linha);
std::vector<Chamada> le_gravacao(const std::string& caminho);  // missing file: none

std::string linha_roteiro(std::string_view nome, std::string_view resposta);
// nullopt when the script has no line for the name (or no script file).
std::optional<std::string> resposta_do_roteiro(const std::string& caminho, std::string_view nome, std::size_t n);
// "00" + a complete page without restriction for consultations (Windows-1252, like the
// bureau's pages), "000..." for registrations, "00 - ..." for ConectarX25, "" otherwise.
std::string resposta_padrao(std::string_view nome);

}  // namespace velune::gravacao
