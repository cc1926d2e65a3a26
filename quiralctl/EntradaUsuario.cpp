/*
 * Gets a password and signs a user on to an installation. Le_senha takes the password from
 * standard input or the terminal; Entra_na_instalacao then connects, checks the user and, for a
 * command tied to a screen, the profile's rights on it. The session is opened last, so a refused
 * user or profile leaves none behind.
 */
#include "quiralctl/EntradaUsuario.h"

#include "quiralctl/SenhaDaEntrada.h"

#include "launcher/Lancador.h"
#include "seguranca/ChaveSenha.h"
#include "seguranca/EntradaSistema.h"
#include "seguranca/SenhaCli.h"

#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/nucleo/Permissao.h"

#include <QString>

#include <istream>
#include <stdexcept>

namespace quiralctl {

std::string Le_senha(Contexto& contexto, bool da_entrada, const std::string& prompt) {
    if (da_entrada) return Senha_da_entrada(contexto.entrada);
    if (auto senha = seguranca::Le_senha_terminal(prompt)) return *senha;
    throw std::runtime_error("sem terminal para digitar a senha (use --senha-stdin).");
}

EntradaCli Entra_na_instalacao(Contexto& contexto, lancador::Lancador& lancador, const std::string& usuario,
                               const std::string& senha, const std::string& tela) {
    if (!lancador.conecta()) throw std::runtime_error(lancador.motivo_falha());
    db::Transacao& transacao = lancador.conexao().transacao();
    transacao.inicia_se_inativa();
    const quiral::Implantacao implantacao(contexto.pasta / quiral::nomes::implantacao.toStdString());
    // The name is upper-cased through QString, so accented letters are handled too and maria signs
    // on as MARIA; the password goes as typed.
    const nucleo::Operador operador = seguranca::Entra(transacao, seguranca::Chave_senha(implantacao),
                                                       QString::fromStdString(usuario).toUpper().toStdString(), senha);
    nucleo::Direitos direitos;
    // With no screen, nothing is consulted and the rights stay as nucleo::Direitos builds them.
    if (!tela.empty()) {
        nucleo::ConsultaPermissao permissao(transacao);
        const auto concedidos = permissao.consulta(operador.cod_perfil, tela);
        if (!concedidos) throw std::runtime_error(nucleo::texto_sem_permissao);
        direitos = *concedidos;
    }
    return {seguranca::Abre_sessao(transacao, operador, contexto.pasta.string()), direitos};
}

}  // namespace quiralctl
