#include "MensagemConsole.h"

namespace quiralctl {

quiral::Botao MensagemConsole::mostra(const quiral::Caixa& caixa) {
    saida_ << caixa.titulo.toStdString() << ": " << caixa.texto.toStdString() << std::endl;
    if (caixa.padrao != quiral::Botao::Nenhum) return caixa.padrao;
    return caixa.botoes.isEmpty() ? quiral::Botao::Ok : caixa.botoes.front();
}

}  // namespace quiralctl
