#include "launcher/TrocaArquivos.h"

#include "shell/comum/PastaInstalacao.h"

namespace lancador {

const std::vector<Troca>& trocas() {
    static const std::vector<Troca> lista{
        {quiral::nomes::programa_baixado.toStdString(), quiral::nomes::principal.toStdString(), true},
        {quiral::nomes::biblioteca_baixada.toStdString(), quiral::nomes::biblioteca.toStdString(), true},
        {quiral::nomes::imagem_baixada.toStdString(), quiral::nomes::imagem_inicial.toStdString(), false},
    };
    return lista;
}

void troca_arquivos(const std::filesystem::path& pasta) {
    namespace fs = std::filesystem;
    for (const auto& troca : trocas()) {
        const auto baixado = pasta / troca.baixado;
        const auto instalado = pasta / troca.instalado;
        std::error_code erro;
        const auto tipo = fs::symlink_status(baixado, erro).type();
        if (tipo == fs::file_type::not_found || erro) continue;
        // Only a file the download wrote is put in place; a link planted under that name goes.
        if (tipo != fs::file_type::regular) {
            fs::remove(baixado, erro);
            continue;
        }
        fs::remove(instalado, erro);
        fs::rename(baixado, instalado, erro);
        if (erro || !troca.executavel) continue;
        // A download arrives without the run bit; the program it replaces had it.
        const auto leitura = fs::status(instalado, erro).permissions();
        auto execucao = fs::perms::owner_exec;
        if ((leitura & fs::perms::group_read) != fs::perms::none) execucao |= fs::perms::group_exec;
        if ((leitura & fs::perms::others_read) != fs::perms::none) execucao |= fs::perms::others_exec;
        fs::permissions(instalado, execucao, fs::perm_options::add, erro);
    }
}

}  // namespace lancador
