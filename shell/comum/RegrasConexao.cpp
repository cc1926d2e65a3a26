/*
 * Turns the operator's configuration into what a database connection needs, and judges a file
 * picked as the database. conexao_da_configuracao reads the settings and hands them to
 * regras_conexao, which builds the name through nome_banco. Picking goes the other way, from a
 * full path back to the folder from which nome_banco can rebuild it.
 */
#include "shell/comum/RegrasConexao.h"

#include "shell/comum/ArquivoConfiguracao.h"
#include "shell/comum/PastaInstalacao.h"

namespace quiral {

std::string nome_banco(std::string_view pasta) {
    std::string nome(pasta);
    // A folder ending in ':' is a bare server prefix, so "host:" gives "host:Dados.gdb", while
    // "/srv" gives "/srv/Dados.gdb".
    if (!nome.empty() && nome.back() != '/' && nome.back() != ':') nome += '/';
    return nome + "Dados.gdb";
}

DadosConexao regras_conexao(std::string_view endereco, std::string_view usuario, std::string_view senha,
                            const ContaBanco& reserva) {
    DadosConexao dados;
    if (!endereco.empty()) dados.nome = nome_banco(endereco);
    if (!usuario.empty()) {
        dados.parametros = {"user_name=" + std::string(usuario), "password=" + std::string(senha)};
    } else {
        // The configured password belongs to the configured user; never pair it with the fallback.
        dados.parametros = {"user_name=" + reserva.usuario};
        // A fallback account without a password sends no password line, whereas a configured user
        // with an empty one still sends "password=".
        if (reserva.senha) dados.parametros.push_back("password=" + *reserva.senha);
    }
    return dados;
}

DadosConexao conexao_da_configuracao(const ArquivoConfiguracao& configuracao, const Implantacao& implantacao) {
    const auto le = [&](ChaveIni chave) { return configuracao.le(chave).toStdString(); };
    DadosConexao dados = regras_conexao(le(chaves::endereco), le(chaves::usuario_banco), le(chaves::senha_banco),
                                        implantacao.conta_banco());
    dados.chave_site = implantacao.valor_opcional("Seguranca", "Chave_site").value_or("");
    return dados;
}

std::string pasta_do_banco_escolhido(std::string_view arquivo) {
    const auto barra = arquivo.find_last_of('/');
    if (barra == std::string_view::npos) return std::string();
    // For "/Dados.gdb" the cut at 0 would give an empty folder, which avalia_banco_escolhido
    // refuses, so the root is returned.
    if (barra == 0) return "/";
    return std::string(arquivo.substr(0, barra));
}

BancoEscolhido avalia_banco_escolhido(std::string_view arquivo) {
    BancoEscolhido escolha;
    escolha.pasta = pasta_do_banco_escolhido(arquivo);
    const auto barra = arquivo.find_last_of('/');
    const std::string_view nome = barra == std::string_view::npos ? arquivo : arquivo.substr(barra + 1);
    const std::string esperado = nomes::banco.toStdString();
    escolha.aceito = !escolha.pasta.empty() && nome == esperado;
    if (!escolha.aceito)
        escolha.motivo = "O arquivo " + std::string(nome) + " não é o banco de dados do sistema. Escolha o arquivo " +
                         esperado + ".";
    return escolha;
}

}  // namespace quiral
