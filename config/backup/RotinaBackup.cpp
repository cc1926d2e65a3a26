#include "config/backup/RotinaBackup.h"

#include "db/TrabalhoConfirmado.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"

namespace backup {
namespace {

db::Data em_data(const QDate& d) { return {d.year(), d.month(), d.day()}; }
db::Hora em_hora(const QTime& t) { return {t.hour(), t.minute(), t.second(), t.msec() * 10}; }

}  // namespace

QString Texto_destino(int n, bool realizado) {
    return QStringLiteral("Local %1 - %2").arg(n).arg(realizado ? QStringLiteral("Realizado.") : QStringLiteral("Não realizado."));
}

QString Mensagem_falha_destino(int n) {
    return QStringLiteral("Problemas na realização da cópia de segurança no caminho %1.").arg(n);
}

QString Pergunta_multiplo(const Destinos& destinos) {
    QString texto = QStringLiteral("Deseja realmente iniciar cópia de segurança múltipla em:\r\r");
    for (int n = 1; n <= total_destinos; ++n) texto += QStringLiteral("%1 - %2\r").arg(n).arg(destinos[n - 1]);
    return texto;
}

QString Nome_arquivo_multiplo(const QDateTime& momento) {
    return QStringLiteral("Dados_") + momento.toString(QStringLiteral("ddMMyyHHmm")) + QStringLiteral(".gbk");
}

std::string Junta_caminho(const QString& pasta, const QString& nome) {
    return (pasta.endsWith(u'/') ? pasta : pasta + u'/').toStdString() + nome.toStdString();
}

std::string Arquivo_padrao(const QString& dir_trabalho) {
    return Junta_caminho(dir_trabalho, QStringLiteral("Backup/Dados.gbk"));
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
    return {usuario, senha.empty() ? std::nullopt : std::optional<std::string>(senha)};
}

BancoServico Banco_servico(const std::string& nome_banco) {
    const auto dois_pontos = nome_banco.find(':');
    return {dois_pontos == std::string::npos ? std::string() : nome_banco.substr(0, dois_pontos),
            db::Caminho_no_servidor(nome_banco)};
}

RotinaBackup::RotinaBackup(Parametros parametros, AoBackup& ao) : p_(std::move(parametros)), ao_(ao) {}

Execucao RotinaBackup::Executa(const std::string& arquivo) {
    const QDateTime inicio = p_.relogio.agora();
    Execucao execucao{inicio.date(), inicio.time(), {}, {}};
    const BancoServico banco = Banco_servico(p_.conexao.nome());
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
        if (registra(execucao, texto_concluido)) return;
    }
    registra(execucao, texto_nao_concluido);
    throw ErroBackup(0, execucao.falha.value_or(MSG_FALHA_LOG.toStdString()));
}

int RotinaBackup::Backup_multiplo(const Destinos& destinos) {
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
        throw ErroBackup(n, execucao.falha.value_or(MSG_FALHA_LOG.toStdString()));
    }
    return feitos;
}

}  // namespace backup
