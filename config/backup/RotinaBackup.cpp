/*
 * Runs the engine's backup service into one file or over the configured folders and records every
 * outcome it can in BACKUP_LOG. Executa does a single run and returns the service's error inside
 * Execucao, so its callers still have the times to log. Backup_simples and Backup_multiplo then
 * write the row through registra and turn a failure into ErroBackup. A run counts as done only
 * when the copy and its success row were both written.
 */
#include "config/backup/RotinaBackup.h"

#include "db/TrabalhoConfirmado.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace backup {
namespace {

db::Data em_data(const QDate& d) { return {d.year(), d.month(), d.day()}; }
// The last field counts ten-thousandths of a second, hence the factor: 250 ms becomes 2500.
db::Hora em_hora(const QTime& t) { return {t.hour(), t.minute(), t.second(), t.msec() * 10}; }

// The copy's file, made before the engine writes it so it never exists readable by others.
// Returns whether it is new (a failed run removes it), or the reason it cannot be made.
struct ArquivoPrivado {
    bool novo = false;
    std::optional<std::string> falha;
};

// The first open, with O_EXCL, tells a file made here from one already there; only EEXIST leads to
// the second open, which creates nothing. O_NOFOLLOW refuses a symbolic link as the last part of
// the path, so the copy is not directed through one. The descriptor only sets up the file: the
// engine opens it again by name.
ArquivoPrivado cria_privado(const std::string& arquivo) {
    if (const auto invalido = Destino_invalido(arquivo)) return {false, invalido};
    int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool novo = fd >= 0;
    if (!novo && errno == EEXIST) fd = ::open(arquivo.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // The mode given to open applies only to a file it creates; fchmod also closes an existing
    // copy to other users.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        // The reason is taken before close, which may change errno.
        const std::string motivo = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return {false, QStringLiteral("Não foi possível criar o arquivo \"%1\" da cópia de segurança (%2).")
                           .arg(QString::fromStdString(arquivo), QString::fromStdString(motivo))
                           .toStdString()};
    }
    ::close(fd);
    return {novo, std::nullopt};
}

}  // namespace

QString Texto_destino(int n, bool realizado) {
    return QStringLiteral("Local %1 - %2").arg(n).arg(realizado ? QStringLiteral("Realizado.") : QStringLiteral("Não realizado."));
}

QString Mensagem_falha_destino(int n) {
    return QStringLiteral("Problemas na realização da cópia de segurança no caminho %1.").arg(n);
}

QString Pergunta_multiplo(const Destinos& destinos) {
    QString texto = QStringLiteral("Deseja realmente iniciar cópia de segurança múltipla em:\r\r");
    // The folder goes in after the number, so a "%1" inside its name is not taken for a
    // placeholder.
    for (int n = 1; n <= total_destinos; ++n) texto += QStringLiteral("%1 - %2\r").arg(n).arg(destinos[n - 1]);
    return texto;
}

QString Nome_arquivo_multiplo(const QDateTime& momento) {
    return QStringLiteral("Dados_") + momento.toString(QStringLiteral("ddMMyyHHmm")) + QStringLiteral(".gbk");
}

std::string Junta_caminho(const QString& pasta, const QString& nome) {
    // An empty folder would give "/" + nome, a file in the root; Backup_multiplo skips empty
    // destinations before coming here.
    return (pasta.endsWith(u'/') ? pasta : pasta + u'/').toStdString() + nome.toStdString();
}

std::string Arquivo_padrao(const QString& dir_trabalho) {
    return Junta_caminho(dir_trabalho, QStringLiteral("Backup/Dados.gbk"));
}

void Prepara_pasta_padrao(const QString& dir_trabalho) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::path(Arquivo_padrao(dir_trabalho)).parent_path();
    std::error_code erro;
    // Errors are dropped here; a folder that could not be made is reported later by
    // Destino_invalido, when the run starts.
    fs::create_directories(pasta, erro);
    // Changing the mode through a symbolic link would change the folder it points to, so a linked
    // folder keeps its own.
    if (!fs::is_symlink(pasta, erro)) fs::permissions(pasta, fs::perms::owner_all, erro);
}

QString Pergunta_sobrescreve(const QString& arquivo) {
    return QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(arquivo);
}

std::optional<std::string> Destino_invalido(const std::string& arquivo) {
    namespace fs = std::filesystem;
    const fs::path pasta = fs::path(arquivo).parent_path();
    std::error_code erro;
    // A bare file name has an empty parent and means the current folder. Only the folder's
    // existence is checked: whether it can be written shows when the file is opened.
    if (fs::is_directory(pasta.empty() ? fs::path(".") : pasta, erro)) return std::nullopt;
    return QStringLiteral("A pasta \"%1\" não existe.").arg(QString::fromStdString(pasta.string())).toStdString();
}

Destinos Le_destinos(const quiral::ArquivoConfiguracao& configuracao) {
    Destinos destinos;
    for (int n = 1; n <= total_destinos; ++n)
        destinos[n - 1] = configuracao.Le_ini(QStringLiteral("Backup"), QStringLiteral("Caminho_%1").arg(n));
    return destinos;
}

db::ContaServico Conta_servico(const quiral::Implantacao& implantacao) {
    const std::string usuario = implantacao.valor("Backup", "Usuario");
    // No backup account of its own: the database administrator account, which a server
    // requires with its password (the embedded engine takes it too).
    if (usuario.empty()) {
        const quiral::ContaBanco admin = implantacao.conta_banco();
        return {admin.usuario, admin.senha};
    }
    const std::string senha = implantacao.valor("Backup", "Senha");
    // An empty password is passed on as no password, not as an empty one.
    return {usuario, senha.empty() ? std::nullopt : std::optional<std::string>(senha)};
}

BancoServico Banco_servico(const std::string& nome_banco) {
    const auto dois_pontos = nome_banco.find(':');
    return {dois_pontos == std::string::npos ? std::string() : nome_banco.substr(0, dois_pontos),
            db::Caminho_no_servidor(nome_banco)};
}

RotinaBackup::RotinaBackup(Parametros parametros, AoBackup& ao) : p_(std::move(parametros)), ao_(ao) {}

Execucao RotinaBackup::Executa(const std::string& arquivo) {
    // Date and start time come from one reading, so a run begun just before midnight cannot mix
    // two days.
    const QDateTime inicio = p_.relogio.agora();
    Execucao execucao{inicio.date(), inicio.time(), {}, {}};
    const BancoServico banco = Banco_servico(p_.conexao.nome());
    // A server writes the copy on its own machine: only a local one is prepared here.
    ArquivoPrivado local;
    if (banco.servidor.empty()) {
        local = cria_privado(arquivo);
        if (local.falha) {
            execucao.falha = local.falha;
            execucao.termino = p_.relogio.hora();
            return execucao;
        }
    }
    // The lambda holds local variables by reference and falha is read right after, so
    // executa_servico must return only when the service has ended, and must let its exception
    // through.
    try {
        // The service reads the database through an attachment of its own: the main connection
        // and the statements prepared on it stay as they are.
        ao_.executa_servico([&] {
            db::ServicoBanco servico(banco.servidor, p_.conta);
            servico.backup(banco.caminho, arquivo, [this](const std::string& l) { ao_.linha(l); });
        });
    } catch (const std::exception& erro) {
        execucao.falha = erro.what();
    }
    std::error_code ignorado;
    // Only a file created by this run is deleted; one that existed before stays. A failed removal
    // is ignored so that the service's own error is the one reported.
    if (execucao.falha && local.novo) std::filesystem::remove(arquivo, ignorado);
    // In case the engine replaced the file rather than writing into it.
    if (!execucao.falha && banco.servidor.empty())
        std::filesystem::permissions(arquivo, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignorado);
    execucao.termino = p_.relogio.hora();
    return execucao;
}

void RotinaBackup::Grava_log(const Execucao& execucao, const QString& status) {
    if (!p_.conexao.conectada()) p_.conexao.conecta();
    db::Transacao& transacao = p_.conexao.transacao();
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando insere(transacao,
                           "INSERT INTO BACKUP_LOG\n(\nDATA, INICIO, TERMINO, STATUS, COD_USUARIO\n)\nVALUES\n(\n"
                           ":DATA, :INICIO, :TERMINO, :STATUS, :COD_USUARIO\n)");
        insere.define("DATA", em_data(execucao.data));
        insere.define("INICIO", em_hora(execucao.inicio));
        insere.define("TERMINO", em_hora(execucao.termino));
        insere.define("STATUS", status.toStdString());
        insere.define("COD_USUARIO", static_cast<int32_t>(p_.cod_usuario));
        insere.executa();
        // Runs inside the same unit of work as the insert: an exception thrown here undoes the row
        // as well.
        if (ao_gravar_log) ao_gravar_log();
    });
}

bool RotinaBackup::registra(const Execucao& execucao, const QString& status) {
    try {
        Grava_log(execucao, status);
        return true;
    } catch (const std::exception& erro) {
        ao_.falha_log(erro);
        return false;
    }
}

void RotinaBackup::Backup_simples(const std::string& arquivo) {
    const Execucao execucao = Executa(arquivo);
    if (!execucao.falha) {
        // When the copy is good but its row fails, control falls through: a failure row is tried
        // and ErroBackup carries MSG_FALHA_LOG.
        if (registra(execucao, texto_concluido)) return;
    }
    registra(execucao, texto_nao_concluido);
    throw ErroBackup(0, execucao.falha.value_or(MSG_FALHA_LOG.toStdString()));
}

int RotinaBackup::Backup_multiplo(const Destinos& destinos) {
    // Named once before the loop, so the copies share a name even if the minute changes between
    // destinations.
    const QString nome = Nome_arquivo_multiplo(p_.relogio.agora());
    int feitos = 0;
    for (int n = 1; n <= total_destinos; ++n) {
        ao_.destino_iniciado(n);
        const QString& pasta = destinos[n - 1];
        if (pasta.isEmpty()) continue;
        const Execucao execucao = Executa(Junta_caminho(pasta, nome));
        if (!execucao.falha && registra(execucao, Texto_destino(n, true))) {
            ++feitos;
            continue;
        }
        registra(execucao, Texto_destino(n, false));
        // Thrown whether or not the failure row was written. Later destinations are not tried;
        // earlier copies and their rows stay.
        throw ErroBackup(n, execucao.falha.value_or(MSG_FALHA_LOG.toStdString()));
    }
    return feitos;
}

}  // namespace backup
