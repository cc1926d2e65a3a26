#pragma once
// The TCP side of the link: one bureau request over HTTP/1.1 (PROTOCOLO.md) with libcurl.
// Each calling thread keeps its own connection and reuses it call after call.
#include <string>
#include <string_view>

#include "veluneskt/Configuracao.h"
#include "veluneskt/Protocolo.h"

namespace velune::tcp {

// The bureau's answer unchanged, or the library's own failure answer ("99..." for a
// consultation, "999..." for a registration) with a Portuguese reason. Never throws
// for communication failures; returns within the configured time-outs, or at once when
// cancela() is called meanwhile.
std::string envia(std::string_view host, std::string_view porta, const protocolo::Requisicao& requisicao,
                  const Configuracao& configuracao);

// From any thread: every envia() under way at this moment stops at once (its connection is
// dropped) and answers "99Consulta cancelada pelo operador." / "999Operação cancelada pelo
// operador.". A request that starts afterwards is not affected, so a cancel with nothing
// under way is simply lost.
void cancela();

// Drops this thread's kept connection (the next call opens a new one).
void encerra_conexao();

// The operator's reason for a failure, UTF-8, fixed Portuguese sentences (never libcurl's
// English): `longo` for a consultation (after "99"), `curto` (at most 45 characters) for the
// reason field of a registration (after "999").
struct Motivo {
    std::string longo;
    std::string curto;
};
enum class Falha {
    TempoConexao,    // no connection within Timeout_Conexao
    TempoResposta,   // connected, no whole answer within Timeout_Resposta
    Recusada,        // nothing listens there (connection refused)
    EnderecoNaoEncontrado,
    Interrompida,    // the connection broke (reset, closed) in the middle of the answer
    Envio,           // the connection broke while the request was being sent
    SemResposta,     // the bureau closed the connection without a byte of answer
    Certificado,     // TLS: the bureau's certificate does not chain to the CA or name the host
    ArquivoCa,       // TLS: the CA file cannot be read
    Tls,             // any other TLS failure
    GrandeDemais,    // the answer passed protocolo::TAMANHO_MAXIMO_QUADRO
    NaoReconhecida,  // not an HTTP answer
    Cancelada,       // cancela()
    Outra,
};
Motivo motivo(Falha falha, protocolo::Operacao op);
// The class of a libcurl result code (CURLcode as int). `requisicao_enviada` tells a time-out
// while connecting from one while waiting for the answer.
Falha classifica(int codigo_curl, bool requisicao_enviada);

}  // namespace velune::tcp
