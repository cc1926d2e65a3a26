// The command table of quiralctl and its dispatch.
//
// Adding a command from another folder, without touching this one: write the function
// `int f(quiralctl::Contexto&)` (see Contexto.h; Argumentos.h parses options) in your folder,
// then, in your folder's CMakeLists.txt:
//
//   set_property(GLOBAL APPEND PROPERTY QUIRALCTL_COMANDOS senha)
//   set_property(GLOBAL PROPERTY QUIRALCTL_COMANDO_senha
//     FUNCAO seguranca::executa_senha  CABECALHO seguranca/SenhaCli.h
//     BIBLIOTECA quiral_seguranca      RESUMO "define a senha de um usuário")
//
// quiralctl/CMakeLists.txt turns those entries into a table at the end of the configuration.
#pragma once

#include "quiralctl/Contexto.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quiralctl {

struct Comando {
    std::string nome;
    std::string resumo;      // one line in the list of commands
    FuncaoComando executa;
};

// Every command, by name: the ones built here and the ones other folders registered.
std::vector<Comando> comandos();
std::vector<Comando> comandos_registrados();   // generated

// Runs "quiralctl <comando> ...": takes "--pasta DIR" out of the arguments, resolves the install
// folder, and calls the command. Bad arguments give saida_uso, a failed operation saida_falha.
int despacha(std::vector<std::string> argumentos, std::istream& entrada, std::ostream& saida,
             std::ostream& erro, const std::filesystem::path& pasta_programa);

}  // namespace quiralctl
