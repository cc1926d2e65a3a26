// Deployment settings from Implantacao.ini in the install folder (mode 0600): the fallback
// database account, the password-encoding key and the later sections (update server, backup
// service, bureau link). Nothing here is built into the code; `quiralctl instala` writes them.
#pragma once

#include "shell/comum/ArquivoIni.h"
#include "shell/comum/ChavesIni.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quiral {

struct ContaBanco {
    std::string usuario;
    std::optional<std::string> senha;   // no password line at all when absent
};

inline constexpr const char* usuario_admin_padrao = "SYSDBA";
inline constexpr std::size_t tamanho_maximo_chave_senha = 56;   // Blowfish key limit in bytes

class Implantacao {
public:
    // Reads the file now; a missing file means every setting is absent. Throws Erro when the
    // file exists but cannot be read.
    explicit Implantacao(std::filesystem::path caminho);
    static Implantacao da_instalacao();

    // "Banco": "Usuario_admin" / "Senha_admin"; "SYSDBA" without a password when unset.
    ContaBanco conta_banco() const;

    // "Seguranca"/"Chave_senha" as Windows-1252 bytes (the codec works on bytes). Throws Erro
    // when it is missing, empty or longer than 56 bytes.
    std::string chave_senha() const;

    // "Registro"/"Habilitado" "S": the installation has contracted negative registrations with
    // the bureau, so the main window shows the registration menu and its two reports (hidden
    // as delivered).
    bool registro_habilitado() const;
    void habilita_registro(bool habilitado);

    // Any other setting, UTF-8; empty when absent.
    std::string valor(std::string_view secao, std::string_view chave) const;
    std::optional<std::string> valor_opcional(std::string_view secao, std::string_view chave) const;

    std::string valor(ChaveIni chave) const { return valor(chave.secao, chave.nome); }

    // Writes one setting (the file is always left with mode 0600) and keeps it in memory.
    void grava(std::string_view secao, std::string_view chave, std::string_view valor);
    void grava(ChaveIni chave, std::string_view valor) { grava(chave.secao, chave.nome, valor); }

    const std::filesystem::path& caminho() const { return caminho_; }

private:
    std::filesystem::path caminho_;
    ArquivoIni ini_;
};

}  // namespace quiral
