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

inline const char* const texto_sem_permissao = "Usuário sem permissão para acessar.";

// The gate as the screens and menus use it: the profile's rights on the screen, or, when no
// row grants any, the notice "Usuário sem permissão para acessar." (error icon, caption
// "Atenção") and nothing. Each screen keeps the rights it was granted.
std::optional<Direitos> Verifica_permissao(ConsultaPermissao& consulta, int cod_perfil, const std::string& tela);

}  // namespace nucleo
