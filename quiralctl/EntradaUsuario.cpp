#include "quiralctl/EntradaUsuario.h"

#include "seguranca/RegrasAcesso.h"
#include "seguranca/SenhaCli.h"

#include <istream>
#include <stdexcept>

namespace quiralctl {

std::string Le_senha(Contexto& contexto, bool da_entrada, const std::string& prompt) {
    if (da_entrada) {
        std::string linha;
        if (!std::getline(contexto.entrada, linha)) throw std::runtime_error("nenhuma senha na entrada padrão.");
        while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.pop_back();
        return linha;
    }
    if (auto senha = seguranca::Le_senha_terminal(prompt)) return *senha;
    throw std::runtime_error("sem terminal para digitar a senha (use --senha-stdin).");
}

void Entra(db::Transacao& transacao, nucleo::EstadoExecucao& estado, const std::string& chave,
           const std::string& usuario, const std::string& senha) {
    seguranca::RegrasAcesso regras(transacao, estado, chave);
    auto desfecho = regras.sai_usuario(usuario);
    if (desfecho.acao == seguranca::AcaoAcesso::PrimeiraSenha)
        throw std::runtime_error("o usuário ainda não tem senha; defina-a ao entrar no Quiral ou com quiralctl senha.");
    if (desfecho.acao == seguranca::AcaoAcesso::AguardaSenha) desfecho = regras.sai_senha(senha);
    if (desfecho.acao != seguranca::AcaoAcesso::Liberado)
        throw std::runtime_error(desfecho.mensagem.empty() ? "acesso recusado." : desfecho.mensagem);
    regras.encerra();
}

}  // namespace quiralctl
