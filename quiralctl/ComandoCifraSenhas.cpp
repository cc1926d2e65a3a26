/*
 * Encrypts the bureau operators' passwords kept in PARAM and LOGIN. The steps depend on each
 * other: a site key must exist, then the columns are widened, then the readable passwords are
 * converted, and the counts for each table are reported at the end.
 */
#include "quiralctl/ComandoCifraSenhas.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/CifraSenhas.h"
#include "launcher/Lancador.h"
#include "shell/comum/PastaInstalacao.h"

#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl cifra-senhas [--pasta DIR]\n"
    "\n"
    "Guarda cifradas as senhas dos operadores do bureau (PARAM.SENHA e LOGIN.SENHA), para que\n"
    "nem o banco de dados nem as cópias de segurança as tragam legíveis. Cria a chave do site\n"
    "em Implantacao.ini (\"Seguranca\"/\"Chave_site\") quando ainda não há uma, alarga as duas\n"
    "colunas e cifra as senhas ainda legíveis; as já cifradas ficam como estão.\n"
    "\n"
    "Toda estação que usa o mesmo banco precisa da mesma chave: depois deste comando, copie o\n"
    "Implantacao.ini desta instalação para as outras estações (ele já traz a chave das senhas\n"
    "dos usuários) e mantenha-o com modo 0600. Uma instalação nova já nasce com a chave.\n";

}  // namespace

// Only a failed connection is reported here; exceptions from the other steps go to the caller.
int executa_cifra_senhas(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    // The key is secured before the launcher opens the installation. If the connection then fails,
    // the key stays in the file and the next run uses it.
    garante_chave_site(contexto.pasta / quiral::nomes::implantacao.toStdString());

    lancador::Lancador lancador(contexto.pasta);
    if (!lancador.conecta()) {
        contexto.erro << "quiralctl cifra-senhas: " << lancador.motivo_falha() << '\n';
        return saida_falha;
    }
    auto& transacao = lancador.conexao().transacao();
    // Ciphertext is longer than the original columns allow, so widening has to come before the
    // conversion.
    amplia_colunas_senha(transacao);
    const auto feitas = cifra_senhas_claras(transacao);
    lancador.solta_banco();
    contexto.saida << "senhas cifradas: " << feitas.param << " em PARAM, " << feitas.login << " em LOGIN\n"
                   << "copie " << (contexto.pasta / quiral::nomes::implantacao.toStdString()).string()
                   << " para as outras estações que usam este banco\n";
    return saida_ok;
}

}  // namespace quiralctl
