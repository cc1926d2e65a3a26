/*
 * Turns a release folder into a signed notification. Publica first reads back the notification
 * already there, checked with the public key derived from the private key it is about to sign
 * with, and compares each managed file's size and SHA-256 against it to choose that file's date.
 * The new body is then signed and swapped in by a rename, so the old notification, the source of
 * the dates carried over, has to be read before that.
 */
#include "atualizacao/Publicacao.h"

#include "atualizacao/AssinaturaRelease.h"
#include "atualizacao/VerificacaoAtualizacao.h"

#include <fstream>
#include <sstream>

namespace atualizacao {
namespace {

namespace fs = std::filesystem;

// A missing file means a first publication and gives an empty result. An unreadable one throws
// instead, so the dates it held are not silently reset to 1899.
std::optional<Notificacao> anterior(const fs::path& arquivo, const std::string& chave_publica) {
    if (!fs::exists(arquivo)) return std::nullopt;
    std::ifstream entrada(arquivo, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    try {
        return Le_notificacao(texto.str(), chave_publica);
    } catch (const ErroNotificacao& e) {
        throw ErroNotificacao("a notificação já publicada em " + arquivo.string() +
                              " não confere com esta chave (" + e.what() + "); remova-a para publicar do zero");
    }
}

}  // namespace

ResultadoPublicacao Publica(const fs::path& pasta, const fs::path& chave_privada, const db::DataHora& data) {
    if (!fs::is_directory(pasta)) throw ErroNotificacao("a pasta " + pasta.string() + " não existe");
    const fs::path destino = pasta / nome_notificacao;
    const std::optional<Notificacao> antes = anterior(destino, Chave_publica(chave_privada));

    ResultadoPublicacao r;
    for (const auto& g : Arquivos_gerenciados()) {
        r.notificacao.data(g.campo) = antes ? antes->data(g.campo) : db::DataHora{{1899, 12, 30}, {}};
        const fs::path arquivo = pasta / g.remoto;
        if (!fs::is_regular_file(arquivo)) continue;
        const ArquivoPublicado publicado{static_cast<int64_t>(fs::file_size(arquivo)), Sha256_arquivo(arquivo)};
        r.notificacao.arquivos[g.remoto] = publicado;
        const ArquivoPublicado* antigo = antes ? antes->arquivo(g.remoto) : nullptr;
        // Republishing an unchanged folder moves no date. A file missing from the previous
        // notification counts as new even if its bytes are old, because absent files keep a date
        // but no size or digest.
        if (!antigo || !(*antigo == publicado)) {
            r.notificacao.data(g.campo) = data;
            r.novos.emplace_back(g.remoto);
        }
    }
    const std::string corpo = Corpo_notificacao(r.notificacao);
    const std::string texto = Com_assinatura(corpo, Assina(corpo, chave_privada));
    const fs::path temporario = fs::path(destino).concat(".novo");
    {
        // The inner scope closes the stream before the rename, and a failed write leaves the
        // earlier notification as it was.
        std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
        saida << texto;
        if (!saida.flush()) throw ErroNotificacao("não foi possível gravar " + temporario.string());
    }
    fs::rename(temporario, destino);
    return r;
}

}  // namespace atualizacao
