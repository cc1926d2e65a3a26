// The two layouts of a CMC-7 line, its three groups and the cheque fields taken from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace validacao {

// Leitora: as a keyboard-wedge reader types it, 34 characters, groups at 2-9, 11-20, 22-33
// (the separators around them may be anything). Digitado: typed through the mask below,
// 32 characters with dots at positions 9 and 20 (1-based), groups at 1-8, 10-19, 21-32.
enum class LayoutCmc7 { Leitora, Digitado };

inline constexpr std::size_t TAMANHO_LINHA_LEITORA = 34;
inline constexpr std::size_t TAMANHO_LINHA_DIGITADA = 32;
inline constexpr std::string_view MASCARA_CMC7_DIGITADO = "00000000\\.0000000000\\.000000000000;1;_";

struct GruposCmc7 {
    std::string grupo1;  // 8 digits: bank, branch, check digit of group 2
    std::string grupo2;  // 10 digits: clearing code, cheque number, one more digit
    std::string grupo3;  // 12 digits: check digit of group 1, two digits, account, own check digit
};

// Cuts by character positions; a short line gives short (or empty) groups, which then fail.
GruposCmc7 Corta_grupos(std::string_view linha, LayoutCmc7 layout);

// Which layout a line has, judged by its length in characters (and the dots of a typed one).
std::optional<LayoutCmc7> Identifica_layout(std::string_view linha);

// The cheque fields of the entry records, in the order they are stored.
struct DadosCheque {
    std::string comp;            // group 2, characters 1-3
    std::string banco;           // group 1, characters 1-3
    std::string agencia;         // group 1, characters 4-7
    std::string numero;          // group 2, characters 4-9
    std::string digito;          // Digito_c3 of numero
    std::string conta_corrente;  // group 3, characters 4-11 (8 characters in a field of 10)
    bool operator==(const DadosCheque&) const = default;
};

DadosCheque Extrai_dados_cheque(const GruposCmc7& grupos);

}  // namespace validacao
