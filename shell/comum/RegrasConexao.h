// How both programs reach the local database from the configuration file: the database name
// from "Servidor"/"Endereco" and the account lines from "Usuário"/"Senha", or the fallback
// account of the deployment settings when "Usuário" is empty.
#pragma once

#include "shell/comum/Implantacao.h"

#include <string>
#include <string_view>
#include <vector>

namespace quiral {

class ArquivoConfiguracao;

struct DadosConexao {
    // Folder + "/Dados.gdb", a server prefix ("host:" or "host/port:") kept as written.
    // Empty when no folder is configured: there is no database to try, and the caller reports
    // the connection failure (or, in Zelvo, asks the operator for the file).
    std::string nome;
    std::vector<std::string> parametros;    // "user_name=..." and, when there is one, "password=..."
    std::string chave_site;                 // "Seguranca"/"Chave_site"; for db::Conexao::define_chave_site
    bool configurada() const { return !nome.empty(); }
};

DadosConexao regras_conexao(std::string_view endereco, std::string_view usuario, std::string_view senha,
                            const ContaBanco& reserva);

// Reads the three keys from the configuration file (silently) and applies the rules above.
DadosConexao conexao_da_configuracao(const ArquivoConfiguracao& configuracao, const Implantacao& implantacao);

// Folder + "/Dados.gdb", without doubling a separator the folder already ends with.
std::string nome_banco(std::string_view pasta);

// The folder to store in "Endereco" when the operator picks a database file: the file's own folder.
std::string pasta_do_banco_escolhido(std::string_view arquivo);

struct BancoEscolhido {
    bool aceito = false;
    std::string pasta;    // the file's folder: what "Endereco" gets when accepted
    std::string motivo;   // when refused, the sentence for the operator
};

// The operator picked `arquivo` as the database. Only a file named "Dados.gdb" is accepted: the
// program opens "Endereco" + "/Dados.gdb", so the folder of any other file would make every
// later start fail without asking again.
BancoEscolhido avalia_banco_escolhido(std::string_view arquivo);

}  // namespace quiral
