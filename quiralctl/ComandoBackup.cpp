/*
 * Carries out two console commands on an installation's database: one copies it through the
 * server's backup service, the other restores a copy into a new database and compares the two
 * table by table. Both parse their arguments and answer a request for help before opening
 * anything, then reach the database through a Lancador and take the service account from the
 * installation's settings. Results go to contexto.saida, service lines and refusals to
 * contexto.erro. An outcome is returned as an exit code, while wrong usage and unexpected errors
 * leave as exceptions for the caller.
 */
#include "quiralctl/ComandoBackup.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/EntradaUsuario.h"

#include "config/backup/RotinaBackup.h"
#include "db/ServicoBanco.h"
#include "db/tabelas/Param.h"
#include "launcher/Lancador.h"
#include "seguranca/ChaveSenha.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/nucleo/Permissao.h"

#include <QString>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda_backup =
    "uso: quiralctl backup --usuario NOME [--senha-stdin] [--destino ARQUIVO] [--sobrescreve] [--pasta DIR]\n"
    "\n"
    "Faz uma cópia de segurança do banco de dados da instalação com o serviço de backup do\n"
    "próprio servidor, como o botão \"Backup\" da tela de cópia de segurança, e a registra no\n"
    "log de backups em nome do usuário (senha e direitos conferidos).\n"
    "\n"
    "  --usuario NOME    o usuário do Quiral que faz a cópia\n"
    "  --senha-stdin     lê a senha da primeira linha da entrada padrão (sem a opção, do terminal)\n"
    "  --destino ARQ     o arquivo da cópia (padrão: Backup/Dados.gbk na pasta de trabalho)\n"
    "  --sobrescreve     substitui uma cópia que já exista no destino (sem a opção, recusa)\n"
    "\n"
    "A cópia leva as senhas do bureau: o arquivo é criado só para o dono da instalação (0600),\n"
    "e a pasta Backup também (0700).\n"
    "\n"
    "As linhas do serviço saem na saída de erro. Saída 0: o serviço informou o fim da cópia;\n"
    "1: a cópia não foi feita ou não pôde ser registrada; 2: uso errado.\n";

const char* const ajuda_restaura =
    "uso: quiralctl restaura [--pasta DIR] ARQUIVO DESTINO.gdb\n"
    "\n"
    "Restaura a cópia ARQUIVO num banco novo DESTINO.gdb (nunca sobre um existente), abre-o e\n"
    "compara a quantidade de linhas de cada tabela com a do banco da instalação, mostrando-as.\n"
    "Uma restauração que falha (uma cópia truncada) não deixa o banco pela metade.\n"
    "BACKUP_LOG pode ter menos linhas na cópia: o registro de uma cópia é gravado depois dela.\n"
    "Saída 0: restaurado e igual; 1: falhou ou difere; 2: uso errado.\n";

// The engine's last words after a restore that went to the end.
constexpr const char* linha_final_restauracao = "finishing, closing, and going home";

// Service lines to standard error; the log failure said before the run's own outcome.
class AoBackupConsole : public backup::AoBackup {
public:
    explicit AoBackupConsole(std::ostream& erro) : erro_(erro) {}
    void linha(const std::string& texto) override { erro_ << texto << '\n'; }
    void falha_log(const std::exception& erro) override {
        erro_ << "quiralctl backup: " << backup::MSG_FALHA_LOG.toStdString() << ' ' << erro.what() << '\n';
    }

private:
    // Held by reference, so the stream must outlive this object.
    std::ostream& erro_;
};

// Prints the reason itself when the connection fails, so the caller only has to return the failure
// code.
bool conecta(lancador::Lancador& lancador, Contexto& contexto, const char* comando) {
    if (lancador.conecta()) return true;
    contexto.erro << "quiralctl " << comando << ": " << lancador.motivo_falha() << '\n';
    return false;
}

// Row counts of the database's own tables, by name.
std::map<std::string, int64_t> Conta_linhas(db::Transacao& transacao) {
    std::vector<std::string> tabelas;
    // Leaves out system tables and views. The catalogue pads its names with blanks, and TRIM
    // removes them so that the names can serve as keys and in the printed table.
    db::Comando lista(transacao,
                      "SELECT TRIM(RDB$RELATION_NAME) AS NOME FROM RDB$RELATIONS "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    lista.abre();
    while (lista.proximo()) tabelas.push_back(lista.texto("NOME"));
    std::map<std::string, int64_t> contagem;
    for (const auto& tabela : tabelas) {
        // The name comes from the catalogue, quoted as an identifier.
        db::Comando conta(transacao, "SELECT COUNT(*) AS N FROM \"" + tabela + "\"");
        // COUNT gives exactly one row, even for an empty table, so no loop is needed.
        conta.executa();
        contagem[tabela] = conta.inteiro("N");
    }
    return contagem;
}

}  // namespace

int executa_backup(Contexto& contexto) {
    // "--pasta" is not declared, so it must already have been taken out of contexto.argumentos;
    // left there it would throw as unknown.
    const Argumentos argumentos(contexto.argumentos, {"usuario", "destino"}, {"senha-stdin", "sobrescreve"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda_backup;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 0);
    const auto usuario = argumentos.valor("usuario");
    // "--usuario=" with nothing after it counts as missing too.
    if (!usuario || usuario->empty()) throw ErroUso("falta --usuario");

    const std::string senha = Le_senha(contexto, argumentos.chave("senha-stdin"), "Senha: ");
    lancador::Lancador lancador(contexto.pasta);
    // Checks the password and the user's right to F_BACKUP. It also leaves lancador connected,
    // which the next line relies on.
    const EntradaCli entrada = Entra_na_instalacao(contexto, lancador, *usuario, senha, "F_BACKUP");
    db::Transacao& transacao = lancador.conexao().transacao();
    const QString dir_trabalho = QString::fromStdString(entrada.sessao.dir_trabalho);
    // The default path depends on the session's working folder, so it can only be worked out after
    // the user has entered.
    const std::string destino = argumentos.valor("destino").value_or(backup::Arquivo_padrao(dir_trabalho));
    // The backup service reads the database through a transaction of its own, which sees only what
    // has been committed by now.
    transacao.commit();
    // Only the default folder is prepared; the folder of a target given by the user is left as it
    // is.
    if (!argumentos.valor("destino")) backup::Prepara_pasta_padrao(dir_trabalho);
    // Tested before the service starts, so a refusal leaves the earlier copy untouched.
    if (std::filesystem::exists(destino) && !argumentos.chave("sobrescreve")) {
        contexto.erro << "quiralctl backup: " << destino << " já existe; use --sobrescreve para substituí-lo.\n";
        return saida_falha;
    }

    AoBackupConsole ao(contexto.erro);
    const quiral::Implantacao implantacao(contexto.pasta / quiral::nomes::implantacao.toStdString());
    backup::RotinaBackup rotina({lancador.conexao(), backup::Conta_servico(implantacao), entrada.sessao.operador.cod_usuario,
                                 quiral::Relogio::sistema()},
                                ao);
    try {
        rotina.Backup_simples(destino);
    } catch (const backup::ErroBackup& erro) {
        // Only ErroBackup becomes a message and an exit code here; other exceptions go on to the
        // caller.
        contexto.erro << "quiralctl backup: " << backup::MSG_FALHA_BACKUP.toStdString() << ' ' << erro.what() << '\n';
        return saida_falha;
    }
    lancador.solta_banco();
    contexto.saida << backup::MSG_BACKUP_CONCLUIDO.toStdString() << ' ' << destino << '\n';
    return saida_ok;
}

int executa_restaura(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda_restaura;
        return saida_ok;
    }
    argumentos.exige_posicionais(2, 2);
    const std::string arquivo = argumentos.posicionais()[0];
    // The restore is done by the server process, whose current folder need not be this command's,
    // so a relative path could end up somewhere else.
    const std::string destino = std::filesystem::absolute(argumentos.posicionais()[1]).string();
    // This also protects the removal after a failure below: a file deleted there is one that was
    // not present when the command began.
    if (std::filesystem::exists(destino)) throw std::runtime_error(destino + " já existe; a cópia só é restaurada num banco novo.");

    lancador::Lancador lancador(contexto.pasta);
    if (!conecta(lancador, contexto, "restaura")) return saida_falha;
    const quiral::Implantacao implantacao(contexto.pasta / quiral::nomes::implantacao.toStdString());
    const backup::BancoServico banco = backup::Banco_servico(lancador.conexao().nome());
    try {
        // A copy cut short ends the service's output without an error line: only its closing
        // line says the restore went to the end.
        bool concluida = false;
        db::ServicoBanco(banco.servidor, backup::Conta_servico(implantacao))
            .restaura(arquivo, destino, [&](const std::string& l) {
                // Once the closing line has been seen the flag stays set, whatever lines follow
                // it.
                concluida = concluida || l.find(linha_final_restauracao) != std::string::npos;
                contexto.erro << l << '\n';
            });
        if (!concluida)
            throw std::runtime_error("a restauração de " + arquivo +
                                     " não chegou ao fim (cópia incompleta ou danificada); nenhum banco foi deixado.");
    } catch (...) {
        // A half-restored database must not pass for a copy. A server's file is its own to remove.
        std::error_code ignorado;
        // The error_code form does not throw, so a file that cannot be removed does not hide the
        // error that is rethrown.
        if (banco.servidor.empty()) std::filesystem::remove(destino, ignorado);
        throw;
    }

    db::Conexao copia;
    // An empty servidor means a local file. Otherwise the name takes Firebird's form of server,
    // colon and path: "srv" and "/d/novo.gdb" give "srv:/d/novo.gdb".
    copia.define_nome(banco.servidor.empty() ? destino : banco.servidor + ":" + destino);
    copia.define_parametros(lancador.dados_conexao().parametros);
    copia.conecta();
    copia.transacao().inicia();
    lancador.conexao().transacao().inicia_se_inativa();
    // The installation is counted as it is now, not as it was when the copy was made, so a table
    // that has gained rows since then shows as different.
    const auto no_banco = Conta_linhas(lancador.conexao().transacao());
    const auto na_copia = Conta_linhas(copia.transacao());
    copia.desconecta();
    lancador.solta_banco();

    // The loop below visits only the installation's tables; comparing the sizes catches one that
    // exists only in the copy.
    bool igual = no_banco.size() == na_copia.size();
    char linha[128];
    // snprintf cuts a line that would not fit. The usual one takes 24 + 1 + 12 + 1 + 12 = 50
    // characters and the line break.
    std::snprintf(linha, sizeof linha, "%-24s %12s %12s\n", "TABELA", "BANCO", "COPIA");
    contexto.saida << linha;
    for (const auto& [tabela, n] : no_banco) {
        const auto it = na_copia.find(tabela);
        // -1 stands for a table the copy does not have. No real count equals it, and the test for
        // m >= 0 keeps a missing BACKUP_LOG from passing as a shorter one.
        const int64_t m = it == na_copia.end() ? -1 : it->second;
        // The copy cannot hold the log rows written after it was made, its own included.
        const bool confere = m == n || (tabela == "BACKUP_LOG" && m >= 0 && m < n);
        // One difference settles the result, but the loop goes on so that every table is printed.
        // With 8 log rows in the installation, 7 in the copy pass and 9 do not.
        igual = igual && confere;
        std::snprintf(linha, sizeof linha, "%-24s %12lld %12lld%s\n", tabela.c_str(), static_cast<long long>(n),
                      static_cast<long long>(m), confere ? "" : "  diferente");
        contexto.saida << linha;
    }
    // Unlike after a failed restore, the new database stays in place when its counts differ.
    if (!igual) {
        contexto.erro << "quiralctl restaura: a cópia restaurada em " << destino << " difere do banco da instalação.\n";
        return saida_falha;
    }
    contexto.saida << "cópia restaurada em " << destino << " e conferida.\n";
    return saida_ok;
}

}  // namespace quiralctl
