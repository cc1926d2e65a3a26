// The four installed files an update keeps current, with the PARAM column holding the release
// date of each, the name on the update server, and the name it is downloaded to in the install
// folder (the launcher swaps the temporary names in at its next start).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace atualizacao {

enum class CampoData { Aplicativo1, Aplicativo2, Dll, Imagem };
inline constexpr std::size_t total_campos = 4;

struct ArquivoGerenciado {
    CampoData campo;
    const char* coluna;          // PARAM column and notification key
    const char* remoto;          // bare name in the server's folder
    const char* local;           // relative to the install folder
    int64_t tamanho_esperado;    // progress maximum when the notification gives no size
    bool executavel;
};

// In download order: launcher, main program, link library, start-up picture.
const std::array<ArquivoGerenciado, total_campos>& Arquivos_gerenciados();

// The columns in the order the check compares them (launcher, main program, picture, library).
const std::array<CampoData, total_campos>& Ordem_comparacao();

const char* Coluna(CampoData campo);

}  // namespace atualizacao
