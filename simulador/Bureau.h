#pragma once
// The simulated bureau, independent of transport: request bytes (veluneskt/Protocolo.h)
// in, answer text (Windows-1252) out. Registrations are remembered for the life of the
// object. Thread-safe: the HTTP server and the modem simulator may call it at once.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "veluneskt/Protocolo.h"

namespace simulador {

// Faults the transport carries out (the answer text is already built for Curta and Lixo).
enum class Falha {
    Nenhuma,
    Atraso,   // answer after Resposta::atraso
    Trava,    // never answer (until the simulator stops)
    Queda,    // send part of the answer, then drop the connection
    Curta,    // a "00" page shorter than a complete one
    Lixo,     // bytes that are no bureau answer at all
    Recusa,   // registrations and cancellations refused with a reason; consultations as usual
};

// Name used on the command line and in rule files ("atraso", "trava", ...).
const char* nome_falha(Falha f);
bool falha_por_nome(std::string_view nome, Falha& f);

struct Regras {
    std::chrono::milliseconds atraso{0};   // latency added to every answer
    Falha falha_geral = Falha::Nenhuma;    // fault applied to every request
    // Per document (digits as sent): fault and, for Atraso, its latency.
    struct PorDocumento { Falha falha; std::chrono::milliseconds atraso{0}; };
    std::map<std::string, PorDocumento> por_documento;

    // Built-in magic documents (see README.md) plus lines "documento falha [ms]" of a file.
    static Regras padrao();
    // Throws std::runtime_error naming the file and line on a bad line.
    void carrega_arquivo(const std::string& caminho);
};

struct Resposta {
    std::string texto;                     // Windows-1252, status first
    Falha falha = Falha::Nenhuma;          // what the transport must do with it
    std::chrono::milliseconds atraso{0};   // wait before answering
};

class Bureau {
public:
    explicit Bureau(Regras regras = Regras::padrao());

    // Answer text only (no transport fault applied): what the modem path forwards.
    std::string atende(std::string_view requisicao);
    // Answer plus the fault the transport should carry out.
    Resposta responde(std::string_view requisicao);

    // Active registrations of a document (tests and pages).
    struct Registro { char tipo; std::vector<std::string> argumentos; };  // 'C' cheque, 'S' PEFIN
    std::vector<Registro> registros_de(const std::string& documento) const;

private:
    std::string processa(const velune::protocolo::Requisicao& req);
    std::string consulta_produto(const std::vector<std::string>& slots);
    std::string registra_cheque(const std::vector<std::string>& argumentos);
    std::string registra_spc(const std::vector<std::string>& argumentos);
    std::string registra(char tipo, const std::string& documento, const std::vector<std::string>& argumentos);
    std::string cancela(const std::string& documento, char tipo);

    Regras regras_;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Registro>> registros_;  // by document digits
    long protocolos_ = 100000;
};

}  // namespace simulador
