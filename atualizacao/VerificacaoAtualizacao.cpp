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

constexpr db::Data data_vazia{1899, 12, 30};

const char* const motivos[] = {
    "Não foi possível estabelecer conexão.",
    "Diretório não localizado.",
    "Arquivo de notificação de versão não disponível.",
    "Arquivo de notificação de versão danificado.",
    "Atualização de versão não concluída.",
};

fs::path parcial(const fs::path& destino) { return fs::path(destino).concat(".parcial"); }

void remove_sem_erro(const fs::path& arquivo) {
    std::error_code ignorado;
    fs::remove(arquivo, ignorado);
}

std::string le_arquivo(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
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

}  // namespace

QString Mensagem_etapa(Etapa etapa) {
    return QStringLiteral("Não foi possível verificar a existência de atualização de versão.\r") +
           QString::fromUtf8(motivos[static_cast<int>(etapa)]);
}

bool Mais_nova(const std::optional<db::Data>& instalada, const db::DataHora& publicada) {
    return instalada.value_or(data_vazia) < publicada.data;
}

bool Ha_versao_nova(const DatasInstaladas& instaladas, const Notificacao& notificacao) {
    return std::ranges::any_of(Ordem_comparacao(), [&](CampoData campo) {
        return Mais_nova(instaladas[static_cast<std::size_t>(campo)], notificacao.data(campo));
    });
}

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
        ftp_.Baixa(nome_notificacao, parcial(arquivo));
    } catch (const ErroFtp& e) {
        remove_sem_erro(parcial(arquivo));
        throw ErroAtualizacao(Etapa::Notificacao, e.what());
    }
    coloca_no_lugar(parcial(arquivo), arquivo, Etapa::Notificacao);
    try {
        notificacao_ = Le_notificacao(le_arquivo(arquivo), servidor_.chave_publica);
    } catch (const ErroNotificacao& e) {
        throw ErroAtualizacao(Etapa::Leitura, e.what());
    }
    return *notificacao_;
}

void VerificacaoAtualizacao::Baixa(const DatasInstaladas& instaladas, AoBaixar& ao) {
    if (!notificacao_) throw ErroAtualizacao(Etapa::Atualizacao, "notificação não lida");
    for (const ArquivoGerenciado* arquivo : Desatualizados(instaladas, *notificacao_)) baixa_arquivo(*arquivo, ao);
}

void VerificacaoAtualizacao::baixa_arquivo(const ArquivoGerenciado& arquivo, AoBaixar& ao) {
    const ArquivoPublicado* publicado = notificacao_->arquivo(arquivo.remoto);
    if (!publicado)
        throw ErroAtualizacao(Etapa::Atualizacao, std::string("a notificação não descreve ") + arquivo.remoto);
    const fs::path destino = pasta_ / arquivo.local;
    const fs::path temporario = parcial(destino);
    std::error_code erro;
    fs::create_directories(destino.parent_path(), erro);

    ao.inicio(arquivo, publicado->tamanho > 0 ? publicado->tamanho : arquivo.tamanho_esperado);
    try {
        ftp_.Baixa(arquivo.remoto, temporario, [&](int64_t recebidos) {
            // More bytes than published is already a mismatch: no need to take the rest.
            return recebidos <= publicado->tamanho && ao.bloco(recebidos);
        });
    } catch (const ErroFtp& e) {
        ao.fim();
        remove_sem_erro(temporario);
        throw ErroAtualizacao(Etapa::Atualizacao, std::string(arquivo.remoto) + ": " + e.what());
    }
    ao.fim();

    const auto tamanho = fs::file_size(temporario, erro);
    const bool confere = !erro && static_cast<int64_t>(tamanho) == publicado->tamanho &&
                         Sha256_arquivo(temporario) == publicado->sha256;
    if (!confere) {
        remove_sem_erro(temporario);
        throw ErroAtualizacao(Etapa::Atualizacao,
                              std::string(arquivo.remoto) + ": tamanho ou resumo diferente do publicado");
    }
    if (arquivo.executavel)
        fs::permissions(temporario, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec, erro);
    coloca_no_lugar(temporario, destino, Etapa::Atualizacao);
}

void Grava_datas(db::Transacao& transacao, const Notificacao& notificacao) {
    transacao.inicia_se_inativa();
    db::executa_confirmando(transacao, [&] {
        db::Comando comando(transacao,
                            "UPDATE PARAM\nSET DT_APLICATIVO1 = :DT_APLICATIVO1,\nDT_APLICATIVO2 = :DT_APLICATIVO2,\n"
                            "DT_DLL = :DT_DLL,\nDT_IMAGEM = :DT_IMAGEM");
        for (const auto& arquivo : Arquivos_gerenciados())
            comando.define(arquivo.coluna, notificacao.data(arquivo.campo).data);
        comando.executa();
    });
}

}  // namespace atualizacao
