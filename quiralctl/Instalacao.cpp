/*
 * Builds a whole installation in a folder. cria_instalacao refuses a folder that already has a
 * database, checks the folder's name, notes which paths do not exist yet, and then makes the
 * subfolders, the settings files, the start picture, the database and the program copies, in that
 * order. The order matters: cria_banco reads its connection data back from the two settings files
 * written before it. If a step throws, the paths noted as new are removed and the error goes on to
 * the caller. copia_programas and concede_tudo_ao_administrador can also be called on their own.
 */
#include "quiralctl/Instalacao.h"

#include "quiralctl/ChaveAleatoria.h"
#include "quiralctl/CifraSenhas.h"
#include "db/SenhaCifrada.h"
#include "quiralctl/DesenhoImagemInicial.h"
#include "consulta/resposta/PaginaResposta.h"
#include "launcher/IndicesConsulta.h"
#include "launcher/ResumoConsultas.h"
#include "launcher/TelasRecentes.h"
#include "launcher/Migrador.h"
#include "launcher/Passos.h"
#include "db/Banco.h"
#include "db/esquema/Esquema.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Erro.h"
#include "shell/comum/Implantacao.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/RegrasConexao.h"
#include "shell/comum/Win1252.h"

#include <QDate>
#include <QGuiApplication>

#include <unistd.h>

namespace quiralctl {
namespace {

namespace fs = std::filesystem;

// PARAM.DIR_IMAGEM (VARCHAR(60)) holds the folder + "/Imagem/".
constexpr qsizetype maximo_pasta = 60 - 8;
// CONSULTA.RESULTADO_HTML (VARCHAR(60)) holds the folder + "/Consulta/nc_" + a code + ".htm".
constexpr qsizetype folga_paginas = 60 - 13 - 6 - 4;

constexpr size_t tamanho_senha_admin = 24;

// Runs before anything is written. The two limits come to 52 and 37 characters: a folder name of
// 40 passes with a warning about the consultation pages, one of 53 is refused.
void confere_pasta(const fs::path& pasta, std::ostream& relato) {
    const QString texto = QString::fromStdString(pasta.string());
    try {
        // Called only for its exception; the converted text is dropped.
        quiral::utf8_para_win1252(pasta.string());
    } catch (const quiral::ErroCodificacao&) {
        throw quiral::Erro("o nome da pasta " + pasta.string() +
                           " tem caracteres que o arquivo de configuração não guarda (Windows-1252)");
    }
    if (texto.size() > maximo_pasta)
        throw quiral::Erro("o nome da pasta " + pasta.string() + " é longo demais (mais de " +
                           std::to_string(maximo_pasta) + " caracteres) para o banco de dados");
    if (texto.size() > folga_paginas)
        relato << "aviso: com uma pasta de mais de " << folga_paginas
               << " caracteres, os caminhos das páginas de consulta podem não caber no banco\n";
}

// Writes its values without looking for earlier ones, unlike escreve_implantacao.
void escreve_configuracao(const fs::path& pasta) {
    const quiral::ArquivoConfiguracao ini(QString::fromStdString((pasta / quiral::nomes::configuracao.toStdString()).string()));
    ini.grava(quiral::chaves::endereco, QString::fromStdString((pasta / quiral::nomes::tabelas.toStdString()).string()));
    ini.grava(quiral::Resolucao::R1024x768);
    ini.grava(quiral::chaves::tamanho_papel, "A4");
}

// Settings an administrator put in place beforehand are kept.
void escreve_implantacao(const fs::path& pasta) {
    quiral::Implantacao implantacao(pasta / quiral::nomes::implantacao.toStdString());
    // Each setting is tested by itself, so a file prepared with only some of them gets just the
    // rest. Keeping a Chave_site already there matters: passwords encrypted under one key cannot
    // be read with another.
    const auto grava_se_falta = [&](const char* secao, const char* chave, const std::string& valor) {
        if (!implantacao.valor_opcional(secao, chave)) implantacao.grava(secao, chave, valor);
    };
    grava_se_falta("Banco", "Usuario_admin", "SYSDBA");
    // The database server's administrator: a password of this installation's own, never the
    // engine's well-known default, in case scripts/servidor or a real server ever serves it.
    grava_se_falta("Banco", "Senha_admin", chave_aleatoria(tamanho_senha_admin));
    grava_se_falta("Seguranca", "Chave_senha", chave_aleatoria(11));
    // Bureau passwords are stored encrypted under it; copied with this file to every workstation.
    grava_se_falta("Seguranca", "Chave_site", db::nova_chave_site());
    // Private even when every setting was already there.
    fs::permissions(implantacao.caminho(), fs::perms::owner_read | fs::perms::owner_write);
}

// A picture already there is kept. When the process has no Qt application, one is made for this
// call and destroyed on return; argc and argv are static because Qt keeps references to them.
void escreve_imagem(const fs::path& arquivo) {
    if (fs::exists(arquivo)) return;
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char nome[] = "quiralctl";
        static char* argv[] = {nome, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // QImage-style saving reports failure only through its return value, so it is turned into an
    // error here, which makes cria_instalacao undo its work.
    if (!desenha_imagem_inicial().save(QString::fromStdString(arquivo.string()), "BMP"))
        throw quiral::Erro("não foi possível gravar a imagem " + arquivo.string());
}

// As installed, then migrated: the administrator must also reach the screens the steps add.
void cria_banco(const fs::path& pasta, std::ostream& relato) {
    const quiral::ArquivoConfiguracao ini(QString::fromStdString((pasta / quiral::nomes::configuracao.toStdString()).string()));
    const quiral::Implantacao implantacao(pasta / quiral::nomes::implantacao.toStdString());
    const auto dados = quiral::conexao_da_configuracao(ini, implantacao);

    db::Conexao conexao;
    // Name, parameters and site key are set before cria_banco_instalado, the first call that uses
    // the connection.
    conexao.define_nome(dados.nome);
    conexao.define_parametros(dados.parametros);
    conexao.define_chave_site(dados.chave_site);
    const QDate hoje = QDate::currentDate();
    esquema::cria_banco_instalado(conexao, {pasta.string(), {hoje.year(), hoje.month(), hoje.day()}});
    migracao::Migrador(conexao.transacao()).executa();
    migracao::cria_indices_consulta(conexao.transacao());
    migracao::cria_resumo_consultas(conexao.transacao());
    migracao::cria_telas_recentes(conexao.transacao());
    // The grants read TELAS as it stands at this moment, so a step that adds screens belongs above
    // this line.
    const int telas = concede_tudo_ao_administrador(conexao.transacao());
    amplia_colunas_senha(conexao.transacao());
    cifra_senhas_claras(conexao.transacao());
    conexao.desconecta();
    relato << "banco de dados criado: " << dados.nome << " (versão " << migracao::data_br(migracao::versao_atual())
           << ")\n"
           << "perfil 1 com todos os direitos em " << telas << " telas\n";
}

}  // namespace

int concede_tudo_ao_administrador(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    // DISTINCT keeps a screen listed twice in TELAS from being inserted twice. Rows profile 1
    // already has are raised to full rights, so a second run adds nothing and gives the same
    // count.
    transacao.executa_direto(
        "MERGE INTO TELAPERFIL P\n"
        "USING (SELECT DISTINCT TELA FROM TELAS WHERE TELA IS NOT NULL) T\n"
        "ON P.COD_PERFIL = 1 AND P.TELA = T.TELA\n"
        "WHEN MATCHED THEN\n"
        "  UPDATE SET CONSULTA = 'T', INCLUSAO = 'T', ALTERACAO = 'T', EXCLUSAO = 'T'\n"
        "WHEN NOT MATCHED THEN\n"
        "  INSERT (COD_PERFIL, TELA, CONSULTA, INCLUSAO, ALTERACAO, EXCLUSAO)\n"
        "  VALUES (1, T.TELA, 'T', 'T', 'T', 'T')");
    // Counted after the merge in the same transaction, so the rows just inserted are included.
    db::Comando conta(transacao, "SELECT COUNT(*) AS QUANTAS FROM TELAPERFIL WHERE COD_PERFIL = 1");
    conta.abre();
    conta.proximo();
    const int telas = static_cast<int>(conta.inteiro("QUANTAS"));
    conta.fecha();
    // Makes the grants permanent but keeps the transaction open, as cria_banco goes on working in
    // it.
    transacao.commit_retaining();
    return telas;
}

const std::vector<std::string>& programas_da_instalacao() {
    static const std::vector<std::string> nomes{
        quiral::nomes::lancador.toStdString(), quiral::nomes::principal.toStdString(),
        quiral::nomes::ctl.toStdString(), quiral::nomes::biblioteca.toStdString(), "simulador"};
    return nomes;
}

std::vector<std::string> copia_programas(const fs::path& origem, const fs::path& destino) {
    std::vector<std::string> copiados;
    // fs::equivalent compares the folders themselves, not their spelling, so a link to the same
    // folder is caught too.
    if (fs::equivalent(origem, destino)) return copiados;
    for (const auto& nome : programas_da_instalacao()) {
        // A program absent from the source is skipped without an error; the returned names tell
        // the caller which ones came.
        if (!fs::is_regular_file(origem / nome)) continue;
        // Copy beside, then rename over: a running program cannot be rewritten in place.
        const fs::path temporario = destino / ("." + nome + ".novo");
        // The temporary file sits in the destination folder so that the rename stays within one
        // file system and swaps the name in one step. A leftover from an interrupted copy is
        // overwritten.
        fs::copy_file(origem / nome, temporario, fs::copy_options::overwrite_existing);
        fs::rename(temporario, destino / nome);
        copiados.push_back(nome);
    }
    return copiados;
}

void cria_instalacao(const fs::path& pasta, const fs::path& origem_programas, std::ostream& relato) {
    const fs::path banco = pasta / quiral::nomes::tabelas.toStdString() / quiral::nomes::banco.toStdString();
    if (fs::exists(banco))
        throw quiral::Erro("já existe um banco de dados em " + banco.string() +
                           "; nada foi alterado (para atualizar os programas use --programas)");
    confere_pasta(pasta, relato);

    // A failed first start must not leave a half-made installation that the next start takes
    // for a finished one: what this call created goes again, what was there stays.
    std::vector<fs::path> criados;
    // symlink_status looks at the link itself, so even a dangling link counts as already there and
    // is not removed after a failure.
    const auto anota = [&](const fs::path& caminho) {
        if (!fs::exists(fs::symlink_status(caminho))) criados.push_back(caminho);
    };
    // Folders are noted before their contents, because the cleanup walks the list backwards:
    // programs and database first, the installation folder last. In a folder that already existed,
    // only the missing entries are listed.
    anota(pasta);
    for (const auto& sub : {quiral::nomes::imagem, quiral::nomes::consulta, quiral::nomes::backup,
                            quiral::nomes::tabelas})
        anota(pasta / sub.toStdString());
    for (const auto& nome : {quiral::nomes::configuracao, quiral::nomes::implantacao, quiral::nomes::imagem_inicial})
        anota(pasta / nome.toStdString());
    anota(banco);
    for (const auto& nome : programas_da_instalacao()) anota(pasta / nome);
    try {
        for (const auto& sub : {quiral::nomes::imagem, quiral::nomes::consulta, quiral::nomes::backup,
                                quiral::nomes::tabelas})
            fs::create_directories(pasta / sub.toStdString());
        // Third parties' pages and the copies that carry the bureau operator's password.
        fs::permissions(pasta / quiral::nomes::consulta.toStdString(), fs::perms(consulta::modo_pasta_paginas));
        fs::permissions(pasta / quiral::nomes::backup.toStdString(), fs::perms::owner_all);
        escreve_configuracao(pasta);
        escreve_implantacao(pasta);
        escreve_imagem(pasta / quiral::nomes::imagem_inicial.toStdString());
        cria_banco(pasta, relato);
        for (const auto& nome : copia_programas(origem_programas, pasta))
            relato << "programa copiado: " << nome << '\n';
    } catch (...) {
        // The error code overload keeps a failed removal from throwing in place of the error that
        // started the cleanup, which the bare throw passes on.
        std::error_code ec;
        for (auto i = criados.rbegin(); i != criados.rend(); ++i) fs::remove_all(*i, ec);
        throw;
    }
    // Only a warning: the installation is kept, and the programs can be copied later.
    if (!fs::exists(pasta / quiral::nomes::principal.toStdString()))
        relato << "aviso: o programa principal " << quiral::nomes::principal.toStdString()
               << " não estava ao lado do quiralctl; o Quiral não terá o que iniciar\n";
    relato << "instalação criada em " << pasta.string() << '\n';
}

}  // namespace quiralctl
