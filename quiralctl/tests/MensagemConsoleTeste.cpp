/*
 * Checks how message boxes behave when there is only a console: each box becomes one line, title
 * and text, on the stream handed to the constructor, and the answer comes back at once. A notice
 * returns its Ok button. A question returns the refusing button, and the line says which.
 */
#include "quiralctl/MensagemConsole.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using quiral::Botao;
using quiral::TipoCaixa;

TEST(MensagemConsole, AvisoViraLinhaEPerguntaNuncaEAceita) {
    std::ostringstream saida;
    quiralctl::MensagemConsole console(saida);
    EXPECT_EQ(console.mostra({TipoCaixa::Erro, "Estrutura", "Problemas na atualização.", {Botao::Ok}, Botao::Ok}),
              Botao::Ok);
    // Yes as the default button changes nothing: nobody answered.
    EXPECT_EQ(console.mostra({TipoCaixa::Pergunta, "Atenção", "Confirma ?", {Botao::Sim, Botao::Nao}, Botao::Sim}),
              Botao::Nao);
    EXPECT_EQ(console.mostra({TipoCaixa::Pergunta, "Atenção", "Continua ?", {Botao::Ok, Botao::Cancela}, Botao::Ok}),
              Botao::Cancela);
    EXPECT_EQ(saida.str(),
              "Estrutura: Problemas na atualização.\n"
              "Atenção: Confirma ? (sem ninguém para responder: Não)\n"
              "Atenção: Continua ? (sem ninguém para responder: Cancelar)\n");
}

}  // namespace
