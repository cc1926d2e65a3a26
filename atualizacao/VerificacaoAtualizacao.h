// The update check without windows: stages 0 to 3 fetch and read the signed notification,
// stage 4 compares its dates with the installed ones, downloads the outdated files and records
// the published dates in PARAM. Each failure carries the stage it happened in, which chooses
// the warning the operator sees.
#pragma once

#include "atualizacao/ArquivosGerenciados.h"
#include "atualizacao/ClienteFtp.h"
#include "atualizacao/Notificacao.h"
#include "atualizacao/ServidorAtualizacao.h"
#include "db/Banco.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace atualizacao {

enum class Etapa { Conexao = 0, Pasta = 1, Notificacao = 2, Leitura = 3, Atualizacao = 4 };

inline const QString titulo_notificacao = QStringLiteral("Notificação de Versão");
inline const QString titulo_atualizacao = QStringLiteral("Atualização");
inline const QString MSG_FINALIZA =
    QStringLiteral("Este aplicativo será finalizado para conclusão da atualização de versão.");
inline const QString MSG_FALHA_PARAM = QStringLiteral("Problemas na atualização da notificação de versão.");
inline constexpr const char* pasta_remota = "notificacao/quiral";
inline constexpr const char* nome_notificacao = "notificacao.dat";

// The warning of a check that stopped at `etapa` (two lines split by a carriage return).
QString Mensagem_etapa(Etapa etapa);

// Without a valid public key nothing published can be trusted: the check fetches nothing.
inline const QString MSG_CHAVE_NAO_CONFIGURADA =
    QStringLiteral("Não foi possível verificar a existência de atualização de versão.\r"
                   "A chave pública de atualização (Chave_publica em Implantacao.ini) não está configurada.");

class ErroChaveAtualizacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ErroAtualizacao : public std::runtime_error {
public:
    ErroAtualizacao(Etapa etapa, const std::string& motivo) : std::runtime_error(motivo), etapa_(etapa) {}
    Etapa etapa() const { return etapa_; }
    // The warning the operator sees (two lines split by a carriage return).
    virtual QString mensagem() const { return Mensagem_etapa(etapa_); }
private:
    Etapa etapa_;
};

// What was published does not match its signature: the release is refused as a whole.
class ErroReleaseRecusada : public ErroAtualizacao {
public:
    ErroReleaseRecusada(Etapa etapa, const std::string& motivo, QString porque)
        : ErroAtualizacao(etapa, motivo), porque_(std::move(porque)) {}
    QString mensagem() const override;
private:
    QString porque_;
};

// The download was stopped by whoever ran it (a signal, a cancelled window).
class ErroAtualizacaoInterrompida : public ErroAtualizacao {
public:
    ErroAtualizacaoInterrompida() : ErroAtualizacao(Etapa::Atualizacao, "interrompida") {}
};

// An installed release date. A date read alone (the PARAM columns keep no time) covers its
// whole day, so a release published later that same day only counts once its time is known.
struct DataInstalada {
    db::DataHora valor;
    DataInstalada(db::Data dia) : valor{dia, {23, 59, 59, 9999}} {}
    DataInstalada(db::DataHora momento) : valor(momento) {}
};

// The installed release dates, empty where never set.
using DatasInstaladas = std::array<std::optional<DataInstalada>, total_campos>;

// An empty installed date counts as 30/12/1899; date and time are compared.
bool Mais_nova(const std::optional<DataInstalada>& instalada, const db::DataHora& publicada);
// Stage 4's question: is any installed file older than its release?
bool Ha_versao_nova(const DatasInstaladas& instaladas, const Notificacao& notificacao);
// The files to fetch, in download order.
std::vector<const ArquivoGerenciado*> Desatualizados(const DatasInstaladas& instaladas, const Notificacao& notificacao);

// What a download reports as it goes.
class AoBaixar {
public:
    virtual ~AoBaixar() = default;
    virtual void inicio(const ArquivoGerenciado&, int64_t tamanho) = 0;
    // Bytes received of the current file; false cancels the download.
    virtual bool bloco(int64_t recebidos) = 0;
    virtual void fim() = 0;
};

class VerificacaoAtualizacao {
public:
    VerificacaoAtualizacao(ServidorAtualizacao servidor, std::filesystem::path pasta_instalacao);

    // Stages 0 to 3: connects, enters the release folder, fetches the notification into the
    // install folder and reads it. The connection stays open for Baixa. Throws
    // ErroChaveAtualizacao, before connecting, when the server's public key is missing or invalid.
    const Notificacao& Verifica();

    // Stage 4's download: each outdated file into a partial name, checked against its size and
    // digest within its deadline. Only when every file of the release is checked are they all
    // renamed to the names the launcher swaps (the launcher itself last). On any failure none
    // stays: the release is put in place whole or not at all. A file that does not match
    // throws ErroReleaseRecusada, a cancel from `ao` ErroAtualizacaoInterrompida.
    void Baixa(const DatasInstaladas& instaladas, AoBaixar& ao);

    void Fecha() { ftp_.Fecha(); }

    const Notificacao& notificacao() const { return *notificacao_; }
    const ServidorAtualizacao& servidor() const { return servidor_; }
    const std::filesystem::path& pasta() const { return pasta_; }
    std::filesystem::path arquivo_notificacao() const { return pasta_ / nome_notificacao; }

private:
    void baixa_arquivo(const ArquivoGerenciado& arquivo, AoBaixar& ao);
    void coloca_todos(const std::vector<const ArquivoGerenciado*>& arquivos);

    ServidorAtualizacao servidor_;
    std::filesystem::path pasta_;
    ClienteFtp ftp_;
    std::optional<Notificacao> notificacao_;
};

// Writes the four published dates into PARAM on the main transaction and commits retaining;
// on failure rolls back retaining and passes the error on.
void Grava_datas(db::Transacao& transacao, const Notificacao& notificacao);

}  // namespace atualizacao
