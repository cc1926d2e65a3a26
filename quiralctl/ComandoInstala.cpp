/*
 * Creates a new installation or, with --programas, only refreshes the programs of an existing one.
 * Both modes work on the folder settled by pasta_pedida and leave the real work to cria_instalacao
 * and copia_programas; their exceptions go to the caller.
 */
#include "quiralctl/ComandoInstala.h"

#include "quiralctl/Argumentos.h"
#include "quiralctl/Instalacao.h"
#include "shell/comum/Erro.h"

#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl instala [DIR]\n"
    "     quiralctl instala --programas [DIR]\n"
    "\n"
    "Cria uma instalação nova em DIR (sem DIR: a pasta de --pasta, QUIRAL_HOME ou a do quiralctl):\n"
    "Quiral.ini, Implantacao.ini (modo 0600, com uma chave de senha nova), as pastas Imagem/,\n"
    "Consulta/, Backup/ e Tabelas/, a imagem inicial e o banco Tabelas/Dados.gdb, atualizado\n"
    "para a versão atual, com o perfil ADMINISTRADOR (todos os direitos em todas as telas) e o\n"
    "usuário ADMIN (a senha é definida no primeiro acesso). Copia para DIR os programas que\n"
    "estão ao lado do quiralctl.\n"
    "Nunca sobrescreve um banco de dados existente.\n"
    "\n"
    "  --programas   só atualiza os programas de uma instalação existente\n";

// A folder given as an argument wins over contexto.pasta. It is resolved against the current
// directory by text alone: from /tmp/a, "../q/" becomes "/tmp/q/" and then "/tmp/q". The root
// folder is left as it is, since it has no name to keep.
std::filesystem::path pasta_pedida(const Argumentos& argumentos, const Contexto& contexto) {
    if (argumentos.posicionais().empty()) return contexto.pasta;
    auto pasta = std::filesystem::absolute(argumentos.posicionais().front()).lexically_normal();
    if (!pasta.has_filename() && pasta.has_parent_path() && pasta != pasta.root_path())
        pasta = pasta.parent_path();   // "/tmp/q/" names the same folder as "/tmp/q"
    return pasta;
}

}  // namespace

int executa_instala(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {}, {"programas"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    argumentos.exige_posicionais(0, 1);
    const auto pasta = pasta_pedida(argumentos, contexto);

    if (argumentos.chave("programas")) {
        // The database file is what marks a folder as an installation; without this test a
        // mistyped path would just receive copies of the programs.
        if (!std::filesystem::exists(pasta / "Tabelas" / "Dados.gdb"))
            throw quiral::Erro("não há instalação em " + pasta.string());
        for (const auto& nome : copia_programas(contexto.pasta_programa, pasta))
            contexto.saida << "programa atualizado: " << nome << '\n';
        return saida_ok;
    }
    cria_instalacao(pasta, contexto.pasta_programa, contexto.saida);
    return saida_ok;
}

}  // namespace quiralctl
