/*
 * Turns the leaving of the user box and of the password box into an outcome saying what to do and
 * whether to close. The user lookup comes first and keeps the row it found, against which the
 * password is then compared. Failures from both boxes add to one counter.
 */
#include "seguranca/RegrasAcesso.h"

#include "seguranca/codec/CodecSenha.h"
#include "shell/nucleo/EstadoExecucao.h"

namespace seguranca {

RegrasAcesso::RegrasAcesso(db::Transacao& transacao, nucleo::EstadoExecucao& estado, std::string chave_senha)
    : transacao_(transacao),
      estado_(estado),
      chave_(std::move(chave_senha)),
      qr_usuario_(transacao,
                  "select COD_USUARIO, COD_PERFIL, CANCELADO, SENHA \n"
                  "from USUARIO\n"
                  "where NOME = :NOME") {
    estado_.v_acesso_liberado = false;
}

Desfecho RegrasAcesso::falha(std::string mensagem) {
    ++falhas_;
    // With MAXIMO_FALHAS at 2, failures one and two keep the dialog open and the third, 3 > 2,
    // closes it.
    return {AcaoAcesso::Falha, falhas_ > MAXIMO_FALHAS, std::move(mensagem)};
}

Desfecho RegrasAcesso::sai_usuario(const std::string& nome) {
    if (nome.empty()) return {};
    // Forgetting the earlier user first means that a failed lookup cannot leave the password box
    // comparing against the previous name's row.
    usuario_.reset();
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
    // A cancelled user who has a password is still asked for it; the cancellation is told only
    // after the password matches, in sai_senha.
    if (!usuario_->senha.empty()) return {AcaoAcesso::AguardaSenha, false, {}};
    if (usuario_->cancelado == "T") return {AcaoAcesso::Cancelado, true, "Usuário está cancelado."};
    return {AcaoAcesso::PrimeiraSenha, true,
            "Usuário acessando pela primeira vez. Cadastre sua senha."};
}

Desfecho RegrasAcesso::sai_senha(const std::string& senha) {
    if (senha.empty()) return {};
    // With no user found there is nothing to compare against: a plain failure.
    if (!usuario_ || usuario_->senha.empty()) return falha("Senha não confere.");
    // The stored text is decoded and compared with what was typed, so chave_ must be the key it
    // was encoded with.
    if (seguranca::decodifica_senha(usuario_->senha, chave_) != senha)
        return falha("Senha não confere.");
    if (usuario_->cancelado == "T") return {AcaoAcesso::Cancelado, true, "Usuário está cancelado."};
    estado_.v_acesso_liberado = true;
    return {AcaoAcesso::Liberado, true, {}};
}

void RegrasAcesso::copia_datas_param() {
    const db::Param param = db::Le_param(transacao_);
    estado_.v_dt_aplicativo1 = param.DT_APLICATIVO1;
    estado_.v_dt_aplicativo2 = param.DT_APLICATIVO2;
    estado_.v_dt_dll = param.DT_DLL;
    estado_.v_dt_imagem = param.DT_IMAGEM;
}

void RegrasAcesso::encerra() {
    // With no user found by the last lookup, both codes become 0.
    estado_.v_codusuario = usuario_ ? usuario_->cod_usuario : 0;
    estado_.v_codperfil = usuario_ ? usuario_->cod_perfil : 0;
}

}  // namespace seguranca
