// The permission gate: a profile passes for a screen when its TELAPERFIL row grants at least
// one right. The query is prepared once and reused.
#pragma once

#include <optional>
#include <string>

#include "db/Banco.h"

namespace nucleo {

struct Direitos {
    bool consulta = false;
    bool inclusao = false;
    bool alteracao = false;
    bool exclusao = false;
};

class ConsultaPermissao {
public:
    explicit ConsultaPermissao(db::Transacao& transacao);
    // The profile's rights on the screen, or nothing when no row grants any.
    std::optional<Direitos> consulta(int codperfil, const std::string& tela);

private:
    db::Comando qr_permissao_;
};

class TDM_global;
struct EstadoExecucao;

inline const char* const texto_sem_permissao = "Usuário sem permissão para acessar.";

// Sets the four shared rights of `estado` from the profile's row for the screen; false (all
// rights false) when no row grants any. Shows nothing.
bool Aplica_permissao(EstadoExecucao& estado, ConsultaPermissao& consulta, const std::string& tela);

// The gate as the screens and menus use it: Aplica_permissao, and on refusal the notice
// "Usuário sem permissão para acessar." (error icon, caption "Atenção").
bool Verifica_permissao(TDM_global& dm, const std::string& tela);

}  // namespace nucleo
