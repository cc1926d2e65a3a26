/*
 * Builds an installed database in order: create the file, run the structure script, then run the
 * seed script with its named parameters filled from `Sementes`. Both scripts are split and run
 * statement by statement on the connection's transaction. Each stage commits retaining, which
 * keeps that transaction active for the next one.
 */
#include "db/esquema/Esquema.h"

#include "db/esquema/ScriptSql.h"
#include "db/ParametrosNomeados.h"

#include <map>

namespace esquema {
namespace {

std::string com_barra(std::string pasta) {
    if (pasta.empty() || pasta.back() != '/') pasta.push_back('/');
    return pasta;
}

}  // namespace

void cria_estrutura(db::Transacao& transacao) {
    transacao.inicia_se_inativa();
    for (const auto& comando : separa_comandos(script_estrutura()))
        transacao.executa_direto(comando);
    // Tables must be committed before rows go into them.
    transacao.commit_retaining();
}

void grava_sementes(db::Transacao& transacao, const Sementes& sementes) {
    const std::string pasta = com_barra(sementes.pasta_instalacao);
    const std::map<std::string, db::Valor> valores{
        {"DIR_TRABALHO", pasta},
        {"DIR_IMAGEM", pasta + "Imagem/"},
        {"HOJE", sementes.hoje},
    };
    transacao.inicia_se_inativa();
    for (const auto& texto : separa_comandos(script_sementes())) {
        db::Comando comando(transacao, texto);
        // Binds the names this statement uses and no others; a name absent from `valores` makes
        // at() throw before the statement runs.
        for (const auto& nome : db::converte_parametros(texto).nomes)
            comando.define(nome, valores.at(nome));
        comando.executa();
    }
    transacao.commit_retaining();
}

void cria_banco_instalado(db::Conexao& conexao, const Sementes& sementes) {
    conexao.cria_banco();
    auto& transacao = conexao.transacao();
    cria_estrutura(transacao);
    grava_sementes(transacao, sementes);
}

}  // namespace esquema
