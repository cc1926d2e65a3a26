/*
 * Carries out the update stages over one FTP connection. Verifica leaves the notification whose
 * signature matched in notificacao_, and Baixa depends on it: it picks the outdated files, has
 * baixa_arquivo bring each into a .parcial name beside its destination, and only then lets
 * coloca_todos rename them. FTP errors are rethrown with the Etapa they happened in, from which
 * Mensagem_etapa builds the operator's text. Grava_datas needs no connection and works on the
 * database alone.
 */
#include "atualizacao/VerificacaoAtualizacao.h"

#include "atualizacao/AssinaturaRelease.h"
#include "db/TrabalhoConfirmado.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;

constexpr db::DataHora data_vazia{{1899, 12, 30}, {}};

// Indexed by the numeric value of Etapa, so the order must follow that enum: Etapa::Leitura is 3
// and gives the "danificado" text.
const char* const motivos[] = {
    "Não foi possível estabelecer conexão.",
    "Diretório não localizado.",
    "Arquivo de notificação de versão não disponível.",
    "Arquivo de notificação de versão danificado.",
    "Atualização de versão não concluída.",
};

fs::path parcial(const fs::path& destino) { return fs::path(destino).concat(".parcial"); }

// Works with its own error code, so a clean-up neither throws over the failure being reported nor
// overwrites the caller's code.
void remove_sem_erro(const fs::path& arquivo) {
    std::error_code ignorado;
    fs::remove(arquivo, ignorado);
}

std::string le_arquivo(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    // A file that could not be opened ends here. Being an ErroNotificacao, it is reported by
    // Verifica as a failure of stage Leitura.
    if (!entrada && !entrada.eof()) throw ErroNotificacao("não foi possível ler " + arquivo.string());
    return texto.str();
}

// Moves a complete download into place; the partial file never keeps a name anyone reads.
void coloca_no_lugar(const fs::path& origem, const fs::path& destino, Etapa etapa) {
    std::error_code erro;
    fs::rename(origem, destino, erro);
    if (erro) {
        remove_sem_erro(origem);
        throw ErroAtualizacao(etapa, "não foi possível gravar " + destino.string() + ": " + erro.message());
    }
}

// A file that is not the one signed: the whole release is refused.
ErroReleaseRecusada recusa(const ArquivoGerenciado& arquivo) {
    return ErroReleaseRecusada(
        Etapa::Atualizacao, std::string(arquivo.remoto) + ": tamanho ou resumo diferente do publicado",
        QStringLiteral("O arquivo %1 recebido não confere com o tamanho e o resumo assinados na notificação: "
                       "pode ter sido adulterado. Nenhum arquivo desta versão foi instalado.")
            .arg(QString::fromUtf8(arquivo.remoto)));
}

}  // namespace

QString Mensagem_etapa(Etapa etapa) {
    return QStringLiteral("Não foi possível verificar a existência de atualização de versão.\r") +
           QString::fromUtf8(motivos[static_cast<int>(etapa)]);
}

QString ErroReleaseRecusada::mensagem() const {
    return QStringLiteral("A atualização de versão foi recusada.\r") + porque_;
}

bool Mais_nova(const std::optional<DataInstalada>& instalada, const db::DataHora& publicada) {
    // The comparison is strict, so an equal moment is not newer. A file never published carries
    // 30/12/1899 and is therefore not offered even where no installed date is set.
    return (instalada ? instalada->valor : data_vazia) < publicada;
}

bool Ha_versao_nova(const DatasInstaladas& instaladas, const Notificacao& notificacao) {
    return std::ranges::any_of(Ordem_comparacao(), [&](CampoData campo) {
        return Mais_nova(instaladas[static_cast<std::size_t>(campo)], notificacao.data(campo));
    });
}

// The pointers refer to entries of Arquivos_gerenciados() and are valid only as long as that list
// is.
std::vector<const ArquivoGerenciado*> Desatualizados(const DatasInstaladas& instaladas, const Notificacao& notificacao) {
    std::vector<const ArquivoGerenciado*> lista;
    for (const auto& arquivo : Arquivos_gerenciados())
        if (Mais_nova(instaladas[static_cast<std::size_t>(arquivo.campo)], notificacao.data(arquivo.campo)))
            lista.push_back(&arquivo);
    return lista;
}

VerificacaoAtualizacao::VerificacaoAtualizacao(ServidorAtualizacao servidor, fs::path pasta_instalacao)
    : servidor_(std::move(servidor)), pasta_(std::move(pasta_instalacao)), ftp_(servidor_) {}

const Notificacao& VerificacaoAtualizacao::Verifica() {
    // A check that fails must not leave an earlier notification behind for Baixa to use.
    notificacao_.reset();
    if (!Chave_publica_valida(servidor_.chave_publica))
        throw ErroChaveAtualizacao("chave pública de atualização ausente ou inválida");
    try {
        ftp_.Conecta();
    } catch (const ErroFtp& e) {
        throw ErroAtualizacao(Etapa::Conexao, e.what());
    }
    try {
        ftp_.Muda_pasta(pasta_remota);
    } catch (const ErroFtp& e) {
        throw ErroAtualizacao(Etapa::Pasta, e.what());
    }
    const fs::path arquivo = arquivo_notificacao();
    try {
        // The size of the notification is not known beforehand, so it gets the base time alone,
        // 120 s by default.
        ftp_.Baixa(nome_notificacao, parcial(arquivo), {}, servidor_.prazo.para(0));
    } catch (const ErroFtp& e) {
        remove_sem_erro(parcial(arquivo));
        throw ErroAtualizacao(Etapa::Notificacao, e.what());
    }
    coloca_no_lugar(parcial(arquivo), arquivo, Etapa::Notificacao);
    try {
        // notificacao_ is set only when the text is accepted. The file already has its final name
        // by then, so its presence on disk does not show that its signature matched.
        notificacao_ = Le_notificacao(le_arquivo(arquivo), servidor_.chave_publica);
    } catch (const ErroAssinaturaNotificacao& e) {
        // Caught before its base class ErroNotificacao, or a wrong signature would pass for a
        // merely damaged file.
        throw ErroReleaseRecusada(Etapa::Leitura, e.what(),
                                  QStringLiteral("A assinatura da notificação de versão não confere com a chave "
                                                 "pública configurada: o que o servidor publicou pode ter sido "
                                                 "adulterado."));
    } catch (const ErroNotificacao& e) {
        throw ErroAtualizacao(Etapa::Leitura, e.what());
    }
    return *notificacao_;
}

void VerificacaoAtualizacao::Baixa(const DatasInstaladas& instaladas, AoBaixar& ao) {
    if (!notificacao_) throw ErroAtualizacao(Etapa::Atualizacao, "notificação não lida");
    // One list serves the download, the clean-up and the renaming, so all three cover the same
    // files.
    const auto arquivos = Desatualizados(instaladas, *notificacao_);
    try {
        for (const ArquivoGerenciado* arquivo : arquivos) baixa_arquivo(*arquivo, ao);
    } catch (...) {
        // The files of this release already checked go too: never a mixed set.
        for (const ArquivoGerenciado* arquivo : arquivos) remove_sem_erro(parcial(pasta_ / arquivo->local));
        throw;
    }
    coloca_todos(arquivos);
}

void VerificacaoAtualizacao::coloca_todos(const std::vector<const ArquivoGerenciado*>& arquivos) {
    // The launcher is replaced directly and the others only wait for it: renaming it last
    // makes it the step that commits the release.
    std::vector<const ArquivoGerenciado*> ordem(arquivos);
    // The stable partition keeps the other files in download order: launcher, A, B becomes A, B,
    // launcher.
    std::ranges::stable_partition(ordem,
                                  [](const ArquivoGerenciado* a) { return a->campo != CampoData::Aplicativo1; });
    std::vector<fs::path> colocados;
    for (const ArquivoGerenciado* arquivo : ordem) {
        const fs::path destino = pasta_ / arquivo->local;
        try {
            coloca_no_lugar(parcial(destino), destino, Etapa::Atualizacao);
        } catch (...) {
            // Only what this call renamed is listed in colocados, so the destination whose rename
            // failed is not touched. Its partial file is already gone, and removing it again does
            // nothing.
            for (const auto& feito : colocados) remove_sem_erro(feito);
            for (const ArquivoGerenciado* a : ordem) remove_sem_erro(parcial(pasta_ / a->local));
            throw;
        }
        colocados.push_back(destino);
    }
}

void VerificacaoAtualizacao::baixa_arquivo(const ArquivoGerenciado& arquivo, AoBaixar& ao) {
    // A file absent from the release folder can still have a date newer than the installed one,
    // but without a published size and digest there is nothing to check a download against.
    const ArquivoPublicado* publicado = notificacao_->arquivo(arquivo.remoto);
    if (!publicado)
        throw ErroAtualizacao(Etapa::Atualizacao, std::string("a notificação não descreve ") + arquivo.remoto);
    const fs::path destino = pasta_ / arquivo.local;
    const fs::path temporario = parcial(destino);
    std::error_code erro;
    // A link planted in place of a subfolder would carry the download elsewhere.
    if (fs::is_symlink(destino.parent_path(), erro)) fs::remove(destino.parent_path(), erro);
    fs::create_directories(destino.parent_path(), erro);

    // This size only informs `ao`; the checks below use the published one.
    ao.inicio(arquivo, publicado->tamanho > 0 ? publicado->tamanho : arquivo.tamanho_esperado);
    bool interrompido = false, excedido = false;
    try {
        ftp_.Baixa(
            arquivo.remoto, temporario,
            [&](int64_t recebidos) {
                // More bytes than published is already a mismatch: no need to take the rest.
                excedido = recebidos > publicado->tamanho;
                interrompido = !excedido && !ao.bloco(recebidos);
                return !excedido && !interrompido;
            },
            servidor_.prazo.para(publicado->tamanho));
    } catch (const ErroFtp& e) {
        ao.fim();
        remove_sem_erro(temporario);
        if (excedido) throw recusa(arquivo);
        if (interrompido) throw ErroAtualizacaoInterrompida();
        throw ErroAtualizacao(Etapa::Atualizacao, std::string(arquivo.remoto) + ": " + e.what());
    }
    ao.fim();

    // The order matters: the digest is computed only when the size could be read and agrees, so a
    // short file is refused without being hashed.
    const auto tamanho = fs::file_size(temporario, erro);
    const bool confere = !erro && static_cast<int64_t>(tamanho) == publicado->tamanho &&
                         Sha256_arquivo(temporario) == publicado->sha256;
    if (!confere) {
        remove_sem_erro(temporario);
        throw recusa(arquivo);
    }
    // Set on the partial file, so the program is already executable when it appears under its
    // final name.
    if (arquivo.executavel)
        fs::permissions(temporario, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec, erro);
}

void Grava_datas(db::Transacao& transacao, const Notificacao& notificacao) {
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        // There is no WHERE, so every row of PARAM receives the four dates.
        db::Comando comando(transacao,
                            "UPDATE PARAM\nSET DT_APLICATIVO1 = :DT_APLICATIVO1,\nDT_APLICATIVO2 = :DT_APLICATIVO2,\n"
                            "DT_DLL = :DT_DLL,\nDT_IMAGEM = :DT_IMAGEM");
        // Each `coluna` must match a parameter name in the statement. Only the day is bound; the
        // time is dropped here and comes back later through Com_horas_registradas.
        for (const auto& arquivo : Arquivos_gerenciados())
            comando.define(arquivo.coluna, notificacao.data(arquivo.campo).data);
        comando.executa();
    });
}

}  // namespace atualizacao
