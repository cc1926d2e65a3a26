// The permission gate: a profile passes for a screen when its TELAPERFIL row grants at least
// one right. The query is prepared once and reused.
#pragma once

#include <optional>
#include <string>

#include "db/Banco.h"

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

// Sets the four shared rights from the screen's row; on refusal shows "Usuário sem permissão
// para acessar." and leaves them false.
bool Verifica_permissao(TDM_global& dm, const std::string& tela);
bool Verifica_permissao(const std::string& tela);   // on the running DM_global
