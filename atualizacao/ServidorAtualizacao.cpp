#include "atualizacao/ServidorAtualizacao.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Implantacao.h"

#include <charconv>

namespace atualizacao {

ServidorAtualizacao ServidorAtualizacao::Da_implantacao(const quiral::Implantacao& implantacao) {
    ServidorAtualizacao s;
    s.endereco = implantacao.valor(secao_atualizacao, "Servidor");
    s.usuario = implantacao.valor(secao_atualizacao, "Usuario");
    s.senha = implantacao.valor(secao_atualizacao, "Senha");
    s.tls = implantacao.valor(secao_atualizacao, "Tls") == "S";
    s.chave_publica = implantacao.valor(secao_atualizacao, "Chave_publica");
    const std::string porta = implantacao.valor(secao_atualizacao, "Porta");
    if (!porta.empty()) {
        int valor = 0;
        const auto [fim, erro] = std::from_chars(porta.data(), porta.data() + porta.size(), valor);
        if (erro != std::errc() || fim != porta.data() + porta.size() || valor < 1 || valor > 65535)
            throw quiral::Erro("Porta do servidor de atualização inválida: " + porta);
        s.porta = valor;
    }
    return s;
}

}  // namespace atualizacao
