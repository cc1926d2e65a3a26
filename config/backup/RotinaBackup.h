// The database backup without windows: one run of the engine's backup service with its start
// and end times and its BACKUP_LOG row, the single backup and the multiple backup over the four
// configured folders. The screen TF_BACKUP and `quiralctl backup` are front ends over it.
#pragma once

#include "db/Banco.h"
#include "db/ServicoBanco.h"
#include "shell/comum/Relogio.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace quiral {
class ArquivoConfiguracao;
class Implantacao;
}

namespace backup {

inline const QString texto_concluido = QStringLiteral("Concluído com sucesso");
inline const QString texto_nao_concluido = QStringLiteral("Não concluído");
inline const QString MSG_PERGUNTA_BACKUP = QStringLiteral("Deseja realmente iniciar cópia de segurança.");
inline const QString MSG_BACKUP_CONCLUIDO = QStringLiteral("Cópia de segurança concluída.");
inline const QString MSG_FALHA_BACKUP = QStringLiteral("Problemas na realização da cópia de segurança.");
inline const QString MSG_FALHA_LOG = QStringLiteral("Problemas na gravação do log do backup.");
inline const QString MSG_SEM_CAMINHO =
    QStringLiteral("Cópia de segurança não realizada. Nenhum caminho foi definido.");

inline constexpr int total_destinos = 4;
using Destinos = std::array<QString, total_destinos>;   // destination n at index n - 1

// "Local n - Realizado." / "Local n - Não realizado."
QString Texto_destino(int n, bool realizado);
// "Problemas na realização da cópia de segurança no caminho n."
QString Mensagem_falha_destino(int n);
// The question before a multiple backup, listing the four folders.
QString Pergunta_multiplo(const Destinos& destinos);
// The file name of one multiple backup: "Dados_ddmmyyhhmm.gbk".
QString Nome_arquivo_multiplo(const QDateTime& momento);
// `pasta` + "/" + `nome`, without doubling a separator the folder already ends with.
std::string Junta_caminho(const QString& pasta, const QString& nome);
// The single backup's file until the operator chooses another: "Backup/Dados.gbk" in the
// working folder.
std::string Arquivo_padrao(const QString& dir_trabalho);

// The single backup's default folder, made (or kept) private to the installation's owner: the
// copies carry the bureau operators' passwords.
void Prepara_pasta_padrao(const QString& dir_trabalho);
// "O arquivo "…" já existe. Deseja substituí-lo?"
QString Pergunta_sobrescreve(const QString& arquivo);
// Why a destination cannot take a copy, in the operator's words; none when it can.
std::optional<std::string> Destino_invalido(const std::string& arquivo);

// "Backup"/"Caminho_1".."Caminho_4" of the configuration file, read now.
Destinos Le_destinos(const quiral::ArquivoConfiguracao& configuracao);
// The service account: "Backup"/"Usuario" and "Senha" of the deployment settings; the
// database administrator account ("Banco") when no user is set.
db::ContaServico Conta_servico(const quiral::Implantacao& implantacao);

// Where the service runs and what it backs up, from the main connection's database name: a
// name with a server prefix is backed up by that server's service manager, with the path as
// the server sees it; a plain path by the local engine, used whole.
struct BancoServico {
    std::string servidor;   // empty: the local engine
    std::string caminho;
};
BancoServico Banco_servico(const std::string& nome_banco);

// The backup service failed: the outcome has been logged.
class ErroBackup : public std::runtime_error {
public:
    ErroBackup(int destino, const std::string& motivo) : std::runtime_error(motivo), destino_(destino) {}
    int destino() const { return destino_; }   // 0 for the single backup
private:
    int destino_;
};

// What the front end is told while a backup runs.
class AoBackup {
public:
    virtual ~AoBackup() = default;
    // One line of the service's output. Called on the thread that runs the service.
    virtual void linha(const std::string& texto) = 0;
    // A multiple backup moves on to destination n (also when its folder is empty).
    virtual void destino_iniciado(int) {}
    // Writing a log row failed (the row's work was rolled back); the run goes on to its
    // failure path. The error is also passed on when it is a failure row that could not be written.
    virtual void falha_log(const std::exception&) {}
    // Runs the service call; a window runs it off its own thread and waits without freezing.
    virtual void executa_servico(const std::function<void()>& servico) { servico(); }
};

struct Execucao {
    QDate data;
    QTime inicio, termino;
    std::optional<std::string> falha;   // the service's error; none when it reported the end
};

class RotinaBackup {
public:
    struct Parametros {
        db::Conexao& conexao;          // the main connection: its database is backed up, its log row written
        db::ContaServico conta;
        int cod_usuario = 0;           // the signed-on user, for the log
        const quiral::Relogio& relogio;
    };
    RotinaBackup(Parametros parametros, AoBackup& ao);

    // One backup into `arquivo`: times noted, service run. The main connection stays attached.
    // A copy the local engine writes is private to the installation's owner (mode 0600) from
    // its first byte, and a failed run leaves no new file behind.
    Execucao Executa(const std::string& arquivo);

    // Attaches the main connection when it is not, inserts one BACKUP_LOG row, runs `ao_gravar_log` and
    // commits retaining; on failure rolls back retaining and throws.
    void Grava_log(const Execucao& execucao, const QString& status);
    // The screen re-reads its list of the log here.
    std::function<void()> ao_gravar_log;

    // The single backup: logs "Concluído com sucesso" or "Não concluído"; on failure throws
    // ErroBackup (destination 0).
    void Backup_simples(const std::string& arquivo);

    // The multiple backup into the destinations set, in order, under one file name; stops at the
    // first failure with ErroBackup(n). Returns how many destinations were backed up.
    int Backup_multiplo(const Destinos& destinos);

private:
    // The log row of a finished run; false when it could not be written.
    bool registra(const Execucao& execucao, const QString& status);

    Parametros p_;
    AoBackup& ao_;
};

}  // namespace backup
