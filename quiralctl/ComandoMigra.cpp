/*
 * Brings the installation's database up to date from the command line, printing each step and
 * index change as it is applied. The launcher opens the database, runs the steps and calls back
 * for each one; a failed connection or an exception during the steps ends the command with the
 * failure code. On success the version is read back over the same connection, which is then
 * released.
 */
#include "quiralctl/ComandoMigra.h"

#include "quiralctl/Argumentos.h"
#include "launcher/Lancador.h"

#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl migra [--pasta DIR]\n"
    "\n"
    "Atualiza o banco de dados da instalação para a versão atual com os mesmos passos do\n"
    "Quiral, mostrando cada passo aplicado, e cria os índices do histórico de consultas que\n"
    "faltarem. O banco é o de \"Servidor\"/\"Endereco\" do Quiral.ini da instalação.\n"
    "Termina com código 1 se a conexão, um passo ou um índice falhar.\n";

std::string versao(db::Transacao& transacao) {
    db::Comando consulta(transacao, "SELECT DT_VERSAO FROM PARAM");
    consulta.abre();
    // A missing PARAM row and a null DT_VERSAO give the same text, so the dereference below is
    // reached only with a date.
    if (!consulta.proximo() || !consulta.data("DT_VERSAO")) return "(vazia)";
    return migracao::data_br(*consulta.data("DT_VERSAO"));
}

}  // namespace

int executa_migra(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);

    lancador::Lancador lancador(contexto.pasta);
    if (!lancador.conecta()) {   // the message seam has already said so
        contexto.erro << "quiralctl migra: " << lancador.motivo_falha() << '\n';
        return saida_falha;
    }
    // Counts steps only: a run that just creates or removes indexes still prints that there was no
    // step to apply.
    int aplicados = 0;
    try {
        lancador.migra([&](const migracao::Aplicado& passo) {
            contexto.saida << "passo " << passo.nome << " aplicado: " << passo.descricao << std::endl;
            ++aplicados;
        }, [&](const migracao::MudancaIndice& indice) {
            contexto.saida << "índice " << indice.nome << (indice.criado ? " criado" : " removido") << std::endl;
        });
    } catch (const std::exception& erro) {   // after the step's own message
        contexto.erro << "quiralctl migra: " << erro.what() << '\n';
        return saida_falha;
    }
    if (aplicados == 0) contexto.saida << "nenhum passo a aplicar\n";
    contexto.saida << "banco de dados na versão " << versao(lancador.conexao().transacao()) << '\n';
    lancador.solta_banco();
    return saida_ok;
}

}  // namespace quiralctl
