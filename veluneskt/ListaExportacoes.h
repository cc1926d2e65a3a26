#pragma once
// Names and argument counts of the link library's 11 exports, in one place for the library,
// its recording twin, the binding and the tests.
#include <array>
#include <cstddef>
#include <string_view>

namespace velune {

struct Exportacao {
    std::string_view nome;
    std::size_t argumentos;
};

inline constexpr std::array<Exportacao, 11> EXPORTACOES{{
    {"ConectarX25", 12},
    {"ConsultaSocket", 30},
    {"ConsultaX25", 29},
    {"CancelarDiscagemX25", 0},
    {"DialUPGetConexoes", 0},
    {"DialUPConectar", 1},
    {"DialUPDesconectar", 0},
    {"RegistroCheque", 26},
    {"CancelamentoCheque", 7},
    {"RegistroSPC", 22},
    {"CancelamentoSPC", 7},
}};

}  // namespace velune
