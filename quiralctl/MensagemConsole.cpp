/*
 * Prints a box's title and text to saida_ and returns a button at once: the only one, Ok if the
 * list is empty, or one picked by rule, whose name is printed too.
 */
#include "quiralctl/MensagemConsole.h"

namespace quiralctl {

quiral::Botao MensagemConsole::mostra(const quiral::Caixa& caixa) {
    saida_ << caixa.titulo.toStdString() << ": " << caixa.texto.toStdString();
    if (caixa.botoes.size() <= 1) {
        saida_ << std::endl;
        return caixa.botoes.isEmpty() ? quiral::Botao::Ok : caixa.botoes.front();
    }
    // With neither No nor Cancel, the last button is taken.
    const quiral::Botao resposta =
        caixa.botoes.contains(quiral::Botao::Nao) ? quiral::Botao::Nao
        : caixa.botoes.contains(quiral::Botao::Cancela) ? quiral::Botao::Cancela
                                                        : caixa.botoes.back();
    saida_ << " (sem ninguém para responder: " << quiral::nome_botao(resposta).toStdString() << ")" << std::endl;
    return resposta;
}

}  // namespace quiralctl
