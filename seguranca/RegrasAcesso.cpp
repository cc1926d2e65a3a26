#include "seguranca/RegrasAcesso.h"

#include "seguranca/codec/CodecSenha.h"

namespace seguranca {

RegrasAcesso::RegrasAcesso(db::Transacao& transacao, std::string chave_senha)
    : transacao_(transacao),
      chave_(std::move(chave_senha)),
      qr_usuario_(transacao,
                  "select COD_USUARIO, COD_PERFIL, CANCELADO, SENHA \n"
                  "from USUARIO\n"
                  "where NOME = :NOME") {}

Desfecho RegrasAcesso::falha(std::string mensagem) {
    ++falhas_;
    return {AcaoAcesso::Falha, falhas_ > MAXIMO_FALHAS, std::move(mensagem)};
}

Desfecho RegrasAcesso::sai_usuario(const std::string& nome) {
    if (nome.empty()) return {};
    usuario_.reset();
    liberado_ = false;
    if (qr_usuario_.aberto()) qr_usuario_.fecha();
    qr_usuario_.define("NOME", nome);
    qr_usuario_.abre();
    if (qr_usuario_.proximo()) {
        usuario_ = UsuarioAcesso{int(qr_usuario_.inteiro("COD_USUARIO")),
                                 int(qr_usuario_.inteiro("COD_PERFIL")),
                                 qr_usuario_.texto("CANCELADO"), qr_usuario_.texto("SENHA")};
    }
    qr_usuario_.fecha();

    if (!usuario_) return falha("Usuário não cadastrado.");
    if (!usuario_->senha.empty()) return {AcaoAcesso::AguardaSenha, false, {}};
    if (usuario_->cancelado == "T") return {AcaoAcesso::Cancelado, true, "Usuário está cancelado."};
    return {AcaoAcesso::PrimeiraSenha, true,
            "Usuário acessando pela primeira vez. Cadastre sua senha."};
}

Desfecho RegrasAcesso::sai_senha(const std::string& senha) {
    if (senha.empty()) return {};
    // With no user found there is nothing to compare against: a plain failure.
    if (!usuario_ || usuario_->senha.empty()) return falha("Senha não confere.");
    if (seguranca::decodifica_senha(usuario_->senha, chave_) != senha)
        return falha("Senha não confere.");
    if (usuario_->cancelado == "T") return {AcaoAcesso::Cancelado, true, "Usuário está cancelado."};
    liberado_ = true;
    return {AcaoAcesso::Liberado, true, {}};
}

void RegrasAcesso::primeira_senha_gravada() {
    if (usuario_) liberado_ = true;
}

std::optional<nucleo::Operador> RegrasAcesso::operador() const {
    if (!liberado_ || !usuario_) return std::nullopt;
    return nucleo::Operador{usuario_->cod_usuario, usuario_->cod_perfil};
}

}  // namespace seguranca
