/*
 * Holds the database and acceptance steps that the password dialogs and the command line share.
 */
#include "seguranca/SenhaUsuario.h"

#include "seguranca/codec/CodecSenha.h"

namespace seguranca {

std::optional<std::string> Recusa_senha_nova(const std::string& senha) {
    // An empty password is not refused here, so callers test for that themselves. " a " passes,
    // since one other character is enough.
    const bool so_espacos = !senha.empty() && senha.find_first_not_of(" \t\r\n") == std::string::npos;
    if (so_espacos) return texto_senha_em_branco;
    return std::nullopt;
}

void Grava_senha_usuario(db::Transacao& transacao, int cod_usuario, const std::string& senha,
                         const std::string& chave_senha) {
    // Encoding comes before the transaction is touched, so a password that cannot be encoded
    // changes nothing in the database.
    const std::string codificada = seguranca::codifica_senha(senha, chave_senha);
    transacao.inicia_se_inativa();
    try {
        db::Comando qr_senha(transacao,
                             "update usuario\n"
                             "set senha = :senha\n"
                             "where cod_usuario = :cod_usuario");
        qr_senha.define("senha", codificada);
        qr_senha.define("cod_usuario", int32_t(cod_usuario));
        qr_senha.executa();
        // This commits whatever else is pending in the shared transaction too, and the rollback
        // below undoes it likewise. Being inside the try, a failing commit is also rolled back.
        transacao.commit_retaining();
    } catch (...) {
        try {
            transacao.rollback_retaining();
        } catch (...) {
            // The update's own error is the one worth reporting.
        }
        // The inner handler has finished by now, so this rethrows the first error, not one from
        // the rollback.
        throw;
    }
}

std::optional<int> Procura_usuario(db::Transacao& transacao, const std::string& nome) {
    db::Comando qr_usuario(transacao, "select COD_USUARIO from USUARIO where NOME = :NOME");
    qr_usuario.define("NOME", nome);
    qr_usuario.abre();
    std::optional<int> cod;
    if (qr_usuario.proximo()) cod = int(qr_usuario.inteiro("COD_USUARIO"));
    qr_usuario.fecha();
    return cod;
}

}  // namespace seguranca
