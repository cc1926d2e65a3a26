// Test installation for Zelvo's pieces: a fresh embedded database (installed schema, seed data
// and every migration) in a temporary folder that is also the install folder, with Quiral.ini
// pointing at it and Implantacao.ini holding a password key. The install folder is made the
// process's own for the life of the object.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "db/Banco.h"
#include "shell/nucleo/SessaoUsuario.h"

namespace db::teste { class BancoTemporario; }

class AmbienteZelvo {
public:
    AmbienteZelvo();
    ~AmbienteZelvo();
    AmbienteZelvo(const AmbienteZelvo&) = delete;
    AmbienteZelvo& operator=(const AmbienteZelvo&) = delete;

    static constexpr const char* CHAVE = "qzmkrtwbvnd";   // 11 lower-case letters, as installed

    const std::filesystem::path& pasta() const;
    std::string banco() const;                 // .../Dados.gdb
    db::Transacao& transacao();                // the fixture's own attachment
    void executa(const std::string& sql);      // runs and commits (retaining)
    void conecta(db::Conexao& conexao);        // another attachment to the same database, started

    void grava_ini(const std::string& secao, const std::string& chave, const std::string& valor);
    void apaga_ini();

    // USUARIO row; `senha` is encoded with CHAVE, nullopt leaves SENHA null.
    void cria_usuario(int cod, int perfil, const std::string& nome,
                      const std::optional<std::string>& senha, const std::string& cancelado = "");
    void define_senha(const std::string& nome, const std::string& senha);   // encoded with CHAVE
    void cria_perfil(int cod, const std::string& descricao);
    // TELAPERFIL row with the four flags as given ("T", "F" or "" for null).
    void concede(int perfil, const std::string& tela, const std::string& c, const std::string& i = "F",
                 const std::string& a = "F", const std::string& e = "F");
    void define_param(const std::string& coluna, const std::string& valor);
    std::string senha_gravada(const std::string& nome);   // USUARIO.SENHA as stored

    // The session of operator (cod_usuario, cod_perfil) over PARAM as it is now, in this folder.
    nucleo::Sessao sessao_de(int cod_usuario = 1, int cod_perfil = 1);
    nucleo::SessaoCompartilhada sessao_compartilhada(int cod_usuario = 1, int cod_perfil = 1);

private:
    std::unique_ptr<db::teste::BancoTemporario> banco_;
};
