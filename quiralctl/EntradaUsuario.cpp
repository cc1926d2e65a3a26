#include "quiralctl/EntradaUsuario.h"

#include "launcher/Lancador.h"
#include "seguranca/ChaveSenha.h"
#include "seguranca/RegrasAcesso.h"
#include "seguranca/SenhaCli.h"

#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/nucleo/Permissao.h"

#include <QString>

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

void Entra_na_instalacao(Contexto& contexto, lancador::Lancador& lancador, nucleo::EstadoExecucao& estado,
                         const std::string& usuario, const std::string& senha, const std::string& tela) {
    if (!lancador.conecta()) throw std::runtime_error(lancador.motivo_falha());
    db::Transacao& transacao = lancador.conexao().transacao();
    transacao.inicia_se_inativa();
    const quiral::Implantacao implantacao(contexto.pasta / quiral::nomes::implantacao.toStdString());
    Entra(transacao, estado, seguranca::Chave_senha(implantacao), QString::fromStdString(usuario).toUpper().toStdString(),
          senha);
    nucleo::ConsultaPermissao permissao(transacao);
    if (!tela.empty() && !nucleo::Aplica_permissao(estado, permissao, tela)) throw std::runtime_error(nucleo::texto_sem_permissao);
}

}  // namespace quiralctl
