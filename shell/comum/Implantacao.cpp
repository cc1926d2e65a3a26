/*
 * Keeps an in-memory copy of the deployment file, loaded once by the constructor, and answers the
 * getters from it. Typed getters such as the account and the password key add defaults or checks
 * on top of the plain lookups. Writes go to disk first and reach the copy afterwards; low-level
 * failures come out as Erro with a sentence for the operator.
 */
#include "shell/comum/Implantacao.h"

#include "shell/comum/Erro.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/Win1252.h"

#include <system_error>

namespace quiral {

Implantacao::Implantacao(std::filesystem::path caminho) : caminho_(std::move(caminho)) {
    try {
        ini_ = ArquivoIni::le(caminho_).value_or(ArquivoIni());
    } catch (const std::system_error&) {
        throw Erro("Não foi possível ler o arquivo de implantação " + caminho_.string() + ".");
    }
}

Implantacao Implantacao::da_instalacao() {
    return Implantacao(PastaInstalacao::arquivo_implantacao().toStdString());
}

ContaBanco Implantacao::conta_banco() const {
    const std::string usuario = valor(chaves::usuario_admin);
    // Without a user name the whole default account is used, and a password that stands alone in
    // the file is ignored.
    if (usuario.empty()) return ContaBanco{usuario_admin_padrao, std::nullopt};
    std::string senha = valor(chaves::senha_admin);
    if (senha.empty()) return ContaBanco{usuario, std::nullopt};
    return ContaBanco{usuario, std::move(senha)};
}

std::string Implantacao::chave_senha() const {
    // The length is checked after conversion because the limit is in bytes: an accented letter
    // such as "á" takes two bytes in UTF-8 but one in Windows-1252.
    const std::string chave = utf8_para_win1252(valor(chaves::chave_senha));
    if (chave.empty() || chave.size() > tamanho_maximo_chave_senha) {
        throw Erro("A chave de codificação de senhas (Implantacao.ini, seção \"Seguranca\", chave "
                   "\"Chave_senha\") deve ter de 1 a 56 caracteres.");
    }
    return chave;
}

std::string Implantacao::valor(std::string_view secao, std::string_view chave) const {
    return ini_.le_valor(secao, chave);
}

std::optional<std::string> Implantacao::valor_opcional(std::string_view secao, std::string_view chave) const {
    return ini_.valor(secao, chave);
}

void Implantacao::grava(std::string_view secao, std::string_view chave, std::string_view valor) {
    // The change is made on a copy, so an invalid value or a failed write leaves the settings in
    // memory as they were.
    ArquivoIni novo = ini_;
    try {
        novo.define(secao, chave, valor);
        grava_arquivo_atomico(caminho_, novo.bytes(), OpcoesGravacao{0600});
    } catch (const ErroIni&) {
        throw Erro("Valor inválido para o arquivo de implantação.");
    } catch (const std::system_error&) {
        throw Erro("Não foi possível gravar o arquivo de implantação " + caminho_.string() + ".");
    }
    ini_ = std::move(novo);
}

bool Implantacao::registro_habilitado() const {
    const std::string v = valor(chaves::registro_habilitado);
    // An absent setting reads as empty and therefore counts as disabled, like any text other than
    // "S" or "s".
    return v == "S" || v == "s";
}

void Implantacao::habilita_registro(bool habilitado) { grava(chaves::registro_habilitado, habilitado ? "S" : "N"); }

}  // namespace quiral
