/*
 * Checks the boxes of the two password dialogs and stores the new password once they agree. Each
 * call gets the current text of its boxes and returns at the first rule that fails, so the order
 * of the tests decides which message is seen. Storing goes through Grava_senha_usuario, which also
 * commits.
 */
#include "seguranca/RegrasSenha.h"

#include "seguranca/codec/CodecSenha.h"
#include "seguranca/SenhaUsuario.h"

namespace seguranca {

RegrasNovaSenha::RegrasNovaSenha(db::Transacao& transacao, int cod_usuario, std::string chave_senha)
    : transacao_(transacao), cod_usuario_(cod_usuario), chave_(std::move(chave_senha)) {}

DesfechoSenha RegrasNovaSenha::sai_campo(const std::string& senha, const std::string& confirma) {
    if (senha.empty() || confirma.empty()) return {};
    // Blanks are refused before the confirmation is compared, so three spaces confirmed by two
    // give SenhaRecusada, not ConfirmacaoDifere.
    if (auto recusa = Recusa_senha_nova(senha)) return {ResultadoSenha::SenhaRecusada, *recusa};
    if (senha != confirma) return {ResultadoSenha::ConfirmacaoDifere, "Confirmação não confere."};
    Grava_senha_usuario(transacao_, cod_usuario_, senha, chave_);
    return {ResultadoSenha::Gravada, {}};
}

RegrasAltSenha::RegrasAltSenha(db::Transacao& transacao, std::string chave_senha)
    : transacao_(transacao), chave_(std::move(chave_senha)) {}

DesfechoSenha RegrasAltSenha::sai_campo(const std::string& usuario, const std::string& senha_atual,
                                        const std::string& senha, const std::string& confirma) {
    // Three filled boxes out of four still give Incompleto, and the database is not touched.
    if (usuario.empty() || senha_atual.empty() || senha.empty() || confirma.empty()) return {};

    // The encoding is deterministic, so the current password is found by its encoded text.
    db::Comando qr_usuario(transacao_,
                           "select cod_usuario, nome, senha from usuario\n"
                           "where nome = :nome and senha = :senha");
    qr_usuario.define("nome", usuario);
    qr_usuario.define("senha", seguranca::codifica_senha(senha_atual, chave_));
    qr_usuario.abre();
    const bool achou = qr_usuario.proximo();
    // The code is taken while the row is current, before the query is closed, and is used below to
    // store the password.
    const int cod_usuario = achou ? int(qr_usuario.inteiro("cod_usuario")) : 0;
    qr_usuario.fecha();

    // The current password is judged before the new one, so a wrong one is reported even when the
    // confirmation differs too.
    if (!achou) return {ResultadoSenha::UsuarioNaoConfere, "Usuário e/ou senha não conferem."};
    if (auto recusa = Recusa_senha_nova(senha)) return {ResultadoSenha::SenhaRecusada, *recusa};
    if (senha != confirma)
        return {ResultadoSenha::ConfirmacaoDifere, "Confirmação da nova senha não confere."};
    Grava_senha_usuario(transacao_, cod_usuario, senha, chave_);
    return {ResultadoSenha::Gravada, {}};
}

}  // namespace seguranca
