/*
 * Runs the sign-on rules in one go for a caller that already has both name and password, and
 * builds sessions from the result. Refusals are exceptions, so a returned operator or session has
 * passed its checks.
 */
#include "seguranca/EntradaSistema.h"

#include "seguranca/RegrasAcesso.h"

#include <stdexcept>

namespace seguranca {

nucleo::Operador Entra(db::Transacao& transacao, const std::string& chave, const std::string& usuario,
                       const std::string& senha) {
    RegrasAcesso regras(transacao, chave);
    auto desfecho = regras.sai_usuario(usuario);
    if (desfecho.acao == AcaoAcesso::PrimeiraSenha)
        throw std::runtime_error("o usuário ainda não tem senha; defina-a ao entrar no Quiral ou com quiralctl senha.");
    // The password is tried only when the lookup asks for it; otherwise the first outcome stands
    // and its message becomes the error.
    if (desfecho.acao == AcaoAcesso::AguardaSenha) desfecho = regras.sai_senha(senha);
    const auto operador = regras.operador();
    // An empty name or password yields an outcome without a message, hence the general sentence.
    if (desfecho.acao != AcaoAcesso::Liberado || !operador)
        throw std::runtime_error(desfecho.mensagem.empty() ? "acesso recusado." : desfecho.mensagem);
    return *operador;
}

nucleo::Sessao Abre_sessao(db::Transacao& transacao, const nucleo::Operador& operador, std::string pasta_instalacao) {
    return nucleo::Monta_sessao(operador, db::Le_param(transacao), std::move(pasta_instalacao));
}

nucleo::Sessao Com_credenciais(db::Transacao& transacao, const nucleo::Sessao& sessao,
                               const CredenciaisOnLine& credenciais) {
    Confere_credenciais(transacao, credenciais);
    return nucleo::Com_operador_bureau(sessao, credenciais.USUARIO, credenciais.SENHA);
}

}  // namespace seguranca
