// Where updates come from: the deployment settings of Implantacao.ini, section "Atualizacao":
// "Servidor" (address), "Porta" (21 when unset), "Usuario", "Senha", "Tls" ("S": FTP over TLS,
// required) and "Chave_publica" (base64 Ed25519 key the notification must be signed with).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quiral { class Implantacao; }

namespace atualizacao {

// How long one file may take to arrive: a base time plus its published size at a slow but
// honest rate, so a server that trickles bytes cannot hold the check for hours.
struct PrazoDownload {
    std::chrono::seconds base{120};
    int64_t bytes_por_segundo = 4096;

    std::chrono::milliseconds para(int64_t tamanho) const;
};

struct ServidorAtualizacao {
    std::string endereco;
    int porta = 21;
    std::string usuario;
    std::string senha;
    bool tls = false;
    std::string chave_publica;
    PrazoDownload prazo;

    bool configurado() const { return !endereco.empty(); }
    // Throws quiral::Erro on a port that is not a number between 1 and 65535.
    static ServidorAtualizacao Da_implantacao(const quiral::Implantacao& implantacao);
    // Writes every key Da_implantacao reads.
    void Grava(quiral::Implantacao& implantacao) const;
};

}  // namespace atualizacao
