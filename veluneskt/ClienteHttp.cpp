#include "ClienteHttp.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "Cp1252.h"

namespace velune::tcp {

namespace {

constexpr std::size_t RESPOSTA_MAXIMA = protocolo::TAMANHO_MAXIMO_QUADRO;

// One easy handle per thread: libcurl keeps the connection inside it between calls.
struct Sessao {
    CURL* curl = nullptr;
    curl_slist* cabecalhos = nullptr;
    Sessao() {
        static std::once_flag inicio;
        std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        curl = curl_easy_init();
        cabecalhos = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=windows-1252");
        cabecalhos = curl_slist_append(cabecalhos, "Expect:");
    }
    ~Sessao() {
        if (curl) curl_easy_cleanup(curl);
        curl_slist_free_all(cabecalhos);
    }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
};

thread_local std::unique_ptr<Sessao> sessao;

struct Recebido {
    std::string corpo;
    bool excedeu = false;
};

size_t recebe(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* r = static_cast<Recebido*>(usuario);
    size_t total = tamanho * n;
    if (r->corpo.size() + total > RESPOSTA_MAXIMA) {
        r->excedeu = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    r->corpo.append(dados, total);
    return total;
}

// Host names, IPv4 and IPv6 literals only: nothing that could change what the URL means.
bool host_valido(std::string_view h) {
    if (h.empty() || h.size() > 253) return false;
    for (char c : h)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return false;
    return true;
}

bool porta_valida(std::string_view p) {
    if (p.empty() || p.size() > 5) return false;
    for (char c : p)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long n = std::stol(std::string(p));
    return n >= 1 && n <= 65535;
}

std::string url(std::string_view host, std::string_view porta, bool tls, protocolo::Operacao op) {
    std::string h(host);
    if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
    return std::string(tls ? "https://" : "http://") + h + ":" + std::string(porta) + protocolo::caminho_http(op);
}

// Short Portuguese reason for the operator (fits the 45 characters a registration shows).
std::string motivo(CURLcode c) {
    switch (c) {
        case CURLE_OPERATION_TIMEDOUT: return "tempo esgotado";
        case CURLE_COULDNT_CONNECT: return "conexão recusada";
        case CURLE_COULDNT_RESOLVE_HOST: return "endereço não encontrado";
        case CURLE_PEER_FAILED_VERIFICATION: return "certificado não confere";
        case CURLE_SSL_CACERT_BADFILE: return "arquivo CA ilegível";
        case CURLE_SSL_CONNECT_ERROR: return "falha na conexão segura";
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return "resposta interrompida";
        case CURLE_SEND_ERROR: return "falha no envio";
        case CURLE_WEIRD_SERVER_REPLY: return "resposta não reconhecida";
        default: return "erro de comunicação";
    }
}

std::string falha(protocolo::Operacao op, const std::string& curto, const std::string& detalhe) {
    // Reasons are written here in UTF-8 and leave the library in Windows-1252.
    if (op == protocolo::Operacao::Consulta)
        return protocolo::erro_consulta(para_cp1252("Falha de comunicação com o bureau: " + curto +
                                                    (detalhe.empty() ? "" : " (" + detalhe + ")")));
    return protocolo::erro_registro(para_cp1252("Falha de comunicação: " + curto)) +
           (detalhe.empty() ? "" : " " + para_cp1252(detalhe));
}

}  // namespace

std::string envia(std::string_view host, std::string_view porta, const protocolo::Requisicao& requisicao,
                  const Configuracao& cfg) {
    const auto op = requisicao.operacao;
    if (!host_valido(host) || !porta_valida(porta))
        return falha(op, "endereço do bureau inválido", "host '" + std::string(host) + "', porta '" + std::string(porta) + "'");
    std::string corpo;
    try {
        corpo = protocolo::codifica(requisicao);
    } catch (const std::exception& e) {
        return falha(op, "requisição inválida", e.what());
    }

    if (!sessao) sessao = std::make_unique<Sessao>();
    CURL* c = sessao->curl;
    if (!c) return falha(op, "erro de comunicação", "libcurl indisponível");
    curl_easy_reset(c);  // keeps the connection cache, clears last call's options

    const std::string ca = cfg.arquivo_ca();
    const bool manter = cfg.manter_conexao();
    Recebido recebido;
    char erro[CURL_ERROR_SIZE] = {};
    const std::string endereco = url(host, porta, !ca.empty(), op);

    curl_easy_setopt(c, CURLOPT_URL, endereco.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, sessao->cabecalhos);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recebido);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.timeout_conexao().count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.timeout_resposta().count()));
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, manter ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, manter ? 0L : 1L);
    if (!ca.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    }

    CURLcode resultado = curl_easy_perform(c);
    if (resultado != CURLE_OK) {
        if (recebido.excedeu) return falha(op, "resposta grande demais", "");
        return falha(op, motivo(resultado), erro[0] ? erro : curl_easy_strerror(resultado));
    }
    long http = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &http);
    if (http != 200) return falha(op, "o bureau recusou a requisição", "HTTP " + std::to_string(http));
    return std::move(recebido.corpo);
}

void encerra_conexao() { sessao.reset(); }

}  // namespace velune::tcp
