/*
 * Checks the options of the line validator, then leaves the reading and the verdicts to
 * validacao::executa_valida, whose result becomes the exit code.
 */
#include "quiralctl/ComandoValida.h"

#include "quiralctl/Argumentos.h"
#include "consulta/validacao/ValidaLinhas.h"

#include <ostream>

namespace quiralctl {
namespace {

const char* const ajuda =
    "uso: quiralctl valida [--produto N] < linhas\n"
    "\n"
    "Confere cada linha da entrada padrão e escreve uma linha para cada uma: \"OK\" ou a\n"
    "mensagem da regra que a recusou. Linha de 34 caracteres: leitura da leitora de CMC-7;\n"
    "32 caracteres com pontos nas posições 9 e 20: CMC-7 digitado; outra: CPF ou CNPJ.\n"
    "\n"
    "  --produto N   produto da consulta, de 1 a 8 (padrão 1)\n"
    "\n"
    "Código de saída: 0 todas aceitas, 1 alguma recusada, 2 erro de uso ou de leitura.\n";

}  // namespace

int executa_valida_linhas(Contexto& contexto) {
    const Argumentos argumentos(contexto.argumentos, {"produto"});
    if (argumentos.ajuda()) {
        contexto.saida << ajuda;
        return saida_ok;
    }
    // The help is answered before this, so the checks on positional arguments and on the product
    // do not stand in its way.
    argumentos.exige_posicionais(0, 0);
    const std::string produto = argumentos.valor("produto").value_or("1");
    // Exactly one character from '1' to '8' passes: "08", "12" and an empty value are all usage
    // errors.
    if (produto.size() != 1 || produto[0] < '1' || produto[0] > '8')
        throw ErroUso("produto inválido: " + produto + " (de 1 a 8)");
    return validacao::executa_valida(contexto.entrada, contexto.saida, produto);
}

}  // namespace quiralctl
