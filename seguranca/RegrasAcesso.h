// Sign-on rules, without the window: the user lookup, the failure counter shared by the user
// and password boxes, cancelled users and the first-password path. The dialog asks what to do
// when a box is left and carries it out (close, focus, message).
#pragma once

#include <optional>
#include <string>

#include "db/Banco.h"
#include "shell/nucleo/SessaoUsuario.h"

namespace seguranca {

// The user row found by the last lookup.
struct UsuarioAcesso {
    int cod_usuario = 0;
    int cod_perfil = 0;
    std::string cancelado;
    std::string senha;   // encoded
};

enum class AcaoAcesso {
    Nenhuma,          // empty box: nothing happens
    AguardaSenha,     // user found with a password
    Falha,            // counted failure; `mensagem` is raised after focusing the box
    Cancelado,        // "Usuário está cancelado." and the dialog closes
    PrimeiraSenha,    // first sign-on: the first-password dialog, then close
    Liberado,         // signed on; the dialog closes
};

struct Desfecho {
    AcaoAcesso acao = AcaoAcesso::Nenhuma;
    bool fecha = false;     // the dialog closes (after the message, when there is one)
    std::string mensagem;
};

class RegrasAcesso {
public:
    // Opens the dialog's state: failure counter 0, nobody signed on, the user query prepared.
    RegrasAcesso(db::Transacao& transacao, std::string chave_senha);

    Desfecho sai_usuario(const std::string& nome);
    // Throws seguranca::ErroCodec when the stored password is not a valid encoding (not counted).
    Desfecho sai_senha(const std::string& senha);

    // The first password of the found user was stored: that signs him on.
    void primeira_senha_gravada();
    // The signed-on operator; nothing until a password matched (or a first one was stored).
    std::optional<nucleo::Operador> operador() const;

    int falhas() const { return falhas_; }
    const std::optional<UsuarioAcesso>& usuario() const { return usuario_; }
    const std::string& chave_senha() const { return chave_; }
    db::Transacao& transacao() { return transacao_; }

    static constexpr int MAXIMO_FALHAS = 2;   // the third failure closes the dialog

private:
    Desfecho falha(std::string mensagem);

    db::Transacao& transacao_;
    std::string chave_;
    db::Comando qr_usuario_;
    std::optional<UsuarioAcesso> usuario_;
    int falhas_ = 0;
    bool liberado_ = false;
};

}  // namespace seguranca
