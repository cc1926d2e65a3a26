/*
 * Reads the update server's settings from the deployment file, writes them back under the same
 * keys, and works out how long a download may take.
 */
#include "atualizacao/ServidorAtualizacao.h"

#include "shell/comum/Erro.h"
#include "shell/comum/Implantacao.h"

#include <algorithm>
#include <charconv>

namespace atualizacao {

// With the default 120 s and 4096 bytes per second, a file of 1834520 bytes gets 120000 + 447880
// ms, about nine and a half minutes. A size of zero or less gets the base time alone, and a rate
// of zero or less counts as 1, which avoids a division by zero.
std::chrono::milliseconds PrazoDownload::para(int64_t tamanho) const {
    const int64_t taxa = bytes_por_segundo > 0 ? bytes_por_segundo : 1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(base) +
           std::chrono::milliseconds(std::max<int64_t>(tamanho, 0) * 1000 / taxa);
}

ServidorAtualizacao ServidorAtualizacao::Da_implantacao(const quiral::Implantacao& implantacao) {
    ServidorAtualizacao s;
    using namespace quiral::chaves;
    s.endereco = implantacao.valor(atualizacao_servidor);
    s.usuario = implantacao.valor(atualizacao_usuario);
    s.senha = implantacao.valor(atualizacao_senha);
    s.tls = implantacao.valor(atualizacao_tls) == "S";
    s.chave_publica = implantacao.valor(atualizacao_chave_publica);
    const std::string porta = implantacao.valor(atualizacao_porta);
    // An unset port keeps the default of 21 from the declaration.
    if (!porta.empty()) {
        int valor = 0;
        const auto [fim, erro] = std::from_chars(porta.data(), porta.data() + porta.size(), valor);
        // from_chars stops at the first character that is not part of the number, so the test on
        // fim is what rejects "21x"; a number too large for int comes back through erro.
        if (erro != std::errc() || fim != porta.data() + porta.size() || valor < 1 || valor > 65535)
            throw quiral::Erro("Porta do servidor de atualização inválida: " + porta);
        s.porta = valor;
    }
    return s;
}

void ServidorAtualizacao::Grava(quiral::Implantacao& implantacao) const {
    using namespace quiral::chaves;
    implantacao.grava(atualizacao_servidor, endereco);
    implantacao.grava(atualizacao_porta, std::to_string(porta));
    implantacao.grava(atualizacao_usuario, usuario);
    implantacao.grava(atualizacao_senha, senha);
    implantacao.grava(atualizacao_tls, tls ? "S" : "N");
    implantacao.grava(atualizacao_chave_publica, chave_publica);
}

}  // namespace atualizacao
