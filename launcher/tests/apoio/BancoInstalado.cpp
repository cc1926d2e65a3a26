/*
 * Builds the databases and install folders that the launcher's tests run against. BancoInstalado
 * fills a temporary database with the installed structure and seeds, and can then take it up the
 * migration chain to a chosen version. InstalacaoTemporaria instead lays out a whole folder on
 * disk, for the real program to run in, and removes it at the end. Tests place the substitute
 * program before launching, then wait for the file it leaves.
 */
#include "launcher/tests/apoio/BancoInstalado.h"

#include "launcher/Migrador.h"
#include "db/esquema/Esquema.h"
#include "db/esquema/tests/apoio/Catalogo.h"
#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/Implantacao.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace lancador::teste {

namespace fs = std::filesystem;

fs::path pasta_programas() {
    if (const char* bin = std::getenv("QUIRAL_BIN"); bin && *bin) return bin;
    // Two levels up from the running test, then bin: /build/tests/teste gives /build/bin.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

BancoInstalado::BancoInstalado() {
    esquema::cria_estrutura(transacao());
    esquema::grava_sementes(transacao(), {pasta().string(), {2024, 5, 6}});
}

void BancoInstalado::leva_ate(const db::Data& versao) {
    const auto& todas = migracao::etapas();
    // n ends one past the step that reaches `versao`, so first(n) includes that step and any other
    // kind of step before it. With no match n covers the whole chain, and the check after the run
    // throws.
    size_t n = 0;
    while (n < todas.size()) {
        const auto* passo = std::get_if<migracao::Passo>(&todas[n++]);
        if (passo && passo->para == versao) break;
    }
    migracao::Migrador(transacao(), {}, std::span(todas).first(n)).executa();
    if (dt_versao() != migracao::data_br(versao)) throw std::logic_error("data fora da cadeia");
}

std::string BancoInstalado::dt_versao() {
    db::Comando c(transacao(), "SELECT DT_VERSAO FROM PARAM");
    c.abre();
    if (!c.proximo() || !c.data("DT_VERSAO")) return "<null>";
    return migracao::data_br(*c.data("DT_VERSAO"));
}

std::vector<std::string> BancoInstalado::consulta(const std::string& sql) {
    return esquema::teste::linhas(transacao(), sql);
}

InstalacaoTemporaria::InstalacaoTemporaria() {
    std::string modelo = (fs::temp_directory_path() / "quiral-inst-XXXXXX").string();
    // mkdtemp writes the unique name over the XXXXXX in place, so it needs the string's own
    // writable buffer; `modelo` holds the real path afterwards.
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp falhou");
    pasta_ = modelo;
    fs::create_directories(pasta_ / "Tabelas");
    fs::create_directories(pasta_ / "Imagem");

    const quiral::ArquivoConfiguracao ini(QString::fromStdString((pasta_ / "Quiral.ini").string()));
    ini.Grava_ini("Servidor", "Endereco", QString::fromStdString((pasta_ / "Tabelas").string()));
    quiral::Implantacao implantacao(pasta_ / "Implantacao.ini");
    implantacao.grava("Banco", "Usuario_admin", "SYSDBA");
    implantacao.grava("Banco", "Senha_admin", "masterkey");
    implantacao.grava("Seguranca", "Chave_senha", "abcdefghijk");

    db::Conexao conexao;
    conexao.define_nome((pasta_ / "Tabelas" / "Dados.gdb").string());
    conexao.define_parametros({"user_name=SYSDBA"});
    esquema::cria_banco_instalado(conexao, {pasta_.string(), {2024, 5, 6}});
    conexao.desconecta();
}

InstalacaoTemporaria::~InstalacaoTemporaria() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::error_code ec;
    fs::remove_all(pasta_, ec);
}

void InstalacaoTemporaria::escreve(const std::string& relativo, const std::string& conteudo) {
    std::ofstream(pasta_ / relativo, std::ios::binary) << conteudo;
}

std::string InstalacaoTemporaria::le(const std::string& relativo) const {
    std::ifstream arquivo(pasta_ / relativo, std::ios::binary);
    std::ostringstream texto;
    texto << arquivo.rdbuf();
    return texto.str();
}

void InstalacaoTemporaria::programa_substituto(const std::string& relativo, const std::string& marca,
                                               fs::perms permissoes) {
    // The record is written under a .tmp name and then renamed in the same folder, so iniciado()
    // cannot see a file that exists but is still half written. "$#" is the argument count: mark
    // "zelvo" started with no arguments records "zelvo 0".
    escreve(relativo,
            "#!/bin/sh\n"
            "pasta=$(dirname \"$0\")\n"
            "echo \"" + marca + " $#\" > \"$pasta/zelvo-iniciado.tmp\"\n"
            "mv \"$pasta/zelvo-iniciado.tmp\" \"$pasta/zelvo-iniciado\"\n");
    // Set after writing, because a newly created file has no execute bit; the caller decides
    // whether the script can be started.
    fs::permissions(pasta_ / relativo, permissoes);
}

bool InstalacaoTemporaria::iniciado() const { return fs::exists(pasta_ / "zelvo-iniciado"); }

std::string InstalacaoTemporaria::espera_inicio() const {
    // 600 waits of 100 ms, about a minute. If the file never appears, le() yields an empty string,
    // and that is what the caller gets.
    for (int i = 0; i < 600 && !iniciado(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string texto = le("zelvo-iniciado");
    while (!texto.empty() && texto.back() == '\n') texto.pop_back();
    return texto;
}

std::unique_ptr<db::Conexao> InstalacaoTemporaria::conecta() const {
    auto conexao = std::make_unique<db::Conexao>();
    conexao->define_nome((pasta_ / "Tabelas" / "Dados.gdb").string());
    conexao->define_parametros({"user_name=SYSDBA"});
    conexao->conecta();
    conexao->transacao().inicia();
    return conexao;
}

}  // namespace lancador::teste
