#include "veluneskt/ClienteHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "veluneskt/Cp1252.h"

namespace velune::tcp {

namespace {

constexpr std::size_t RESPOSTA_MAXIMA = protocolo::TAMANHO_MAXIMO_QUADRO;

// Cancelling: cancela() counts a request here and wakes every transfer under way; a transfer
// compares the count with the one it saw when it started, so a cancel before it is not its.
std::atomic<std::uint64_t> cancelamentos{0};
std::mutex guarda_ativas;
std::set<CURLM*> ativas;  // multi handles whose transfer is running, to wake them

// One easy handle in one multi handle per thread: the multi handle keeps the connection
// between calls, and its poll can be woken from another thread (curl_multi_wakeup).
struct Sessao {
    CURLM* multi = nullptr;
    CURL* curl = nullptr;
    curl_slist* cabecalhos = nullptr;
    Sessao() {
        static std::once_flag inicio;
        std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        curl = curl_easy_init();
        cabecalhos = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=windows-1252");
        cabecalhos = curl_slist_append(cabecalhos, "Expect:");
    }
    ~Sessao() {
        // The easy handle is never left in the multi handle between calls.
        if (curl) curl_easy_cleanup(curl);
        if (multi) curl_multi_cleanup(multi);
        curl_slist_free_all(cabecalhos);
    }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
};

thread_local std::unique_ptr<Sessao> sessao;

// Registers a running transfer for cancela() for the life of the object.
class EmAndamento {
public:
    explicit EmAndamento(CURLM* multi) : multi_(multi) {
        std::lock_guard trava(guarda_ativas);
        ativas.insert(multi_);
    }
    ~EmAndamento() {
        std::lock_guard trava(guarda_ativas);
        ativas.erase(multi_);
    }
    EmAndamento(const EmAndamento&) = delete;
    EmAndamento& operator=(const EmAndamento&) = delete;

private:
    CURLM* multi_;
};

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

// The library's own answer. Reasons are written here in UTF-8 and leave in Windows-1252: the
// whole sentence after "99" for a consultation; the short one in the 45-character reason field
// after "999" for a registration, then the detail, if any.
std::string falha(protocolo::Operacao op, const Motivo& m, const std::string& detalhe = {}) {
    if (op == protocolo::Operacao::Consulta) return protocolo::erro_consulta(para_cp1252(m.longo));
    return protocolo::erro_registro(para_cp1252(m.curto)) + (detalhe.empty() ? "" : " " + para_cp1252(detalhe));
}

std::string falha(protocolo::Operacao op, Falha f) { return falha(op, motivo(f, op)); }

// Runs the transfer already set up on the session's easy handle. Returns the transfer's
// result, or nullopt when cancela() was called since `marca` was taken.
std::optional<CURLcode> transfere(Sessao& s, std::uint64_t marca) {
    CURLM* multi = s.multi;
    if (curl_multi_add_handle(multi, s.curl) != CURLM_OK) return CURLE_FAILED_INIT;
    std::optional<CURLcode> resultado;
    bool cancelada = false;
    {
        EmAndamento registro(multi);
        for (;;) {
            int correndo = 0;
            if (curl_multi_perform(multi, &correndo) != CURLM_OK) {
                resultado = CURLE_FAILED_INIT;
                break;
            }
            int restantes = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &restantes))
                if (m->msg == CURLMSG_DONE && m->easy_handle == s.curl) resultado = m->data.result;
            if (resultado) break;
            if (correndo == 0) {  // cannot happen: a finished transfer leaves its message
                resultado = CURLE_FAILED_INIT;
                break;
            }
            if (cancelamentos.load() != marca) {
                cancelada = true;
                break;
            }
            // Sleeps until the socket moves, libcurl's next time-out, or curl_multi_wakeup.
            if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                resultado = CURLE_FAILED_INIT;
                break;
            }
            if (cancelamentos.load() != marca) {
                cancelada = true;
                break;
            }
        }
    }
    // Removing a transfer that has not finished closes its connection: a cancelled exchange
    // never leaves half an answer on the kept connection.
    curl_multi_remove_handle(multi, s.curl);
    if (cancelada) return std::nullopt;
    return resultado;
}

}  // namespace

Motivo motivo(Falha f, protocolo::Operacao op) {
    switch (f) {
        case Falha::TempoConexao:
            return {"Tempo esgotado tentando conectar ao bureau.", "Tempo esgotado tentando conectar ao bureau."};
        case Falha::TempoResposta:
            return {"Tempo esgotado aguardando a resposta do bureau.", "Tempo esgotado aguardando o bureau."};
        case Falha::Recusada: return {"O bureau recusou a conexão.", "O bureau recusou a conexão."};
        case Falha::EnderecoNaoEncontrado:
            return {"O endereço do bureau não foi encontrado.", "O endereço do bureau não foi encontrado."};
        case Falha::Interrompida:
            return {"A conexão com o bureau foi interrompida durante a transferência.",
                    "Conexão interrompida durante a transferência."};
        case Falha::Envio:
            return {"A conexão com o bureau foi interrompida no envio da requisição.",
                    "Conexão interrompida no envio da requisição."};
        case Falha::SemResposta:
            return {"O bureau encerrou a conexão sem responder.", "O bureau encerrou a conexão sem responder."};
        case Falha::Certificado:
            return {"O certificado do bureau não confere com a certificadora configurada.",
                    "O certificado do bureau não confere."};
        case Falha::ArquivoCa:
            return {"O arquivo da certificadora (CA) configurado não pôde ser lido.",
                    "Arquivo da certificadora (CA) ilegível."};
        case Falha::Tls:
            return {"Falha ao estabelecer a conexão segura (TLS) com o bureau.",
                    "Falha na conexão segura (TLS) com o bureau."};
        case Falha::GrandeDemais:
            return {"A resposta do bureau excede o tamanho máximo aceito.", "Resposta do bureau grande demais."};
        case Falha::NaoReconhecida:
            return {"A resposta do bureau não foi reconhecida.", "A resposta do bureau não foi reconhecida."};
        case Falha::Cancelada:
            if (op == protocolo::Operacao::Consulta)
                return {"Consulta cancelada pelo operador.", "Consulta cancelada pelo operador."};
            return {"Operação cancelada pelo operador.", "Operação cancelada pelo operador."};
        case Falha::Outra: break;
    }
    return {"Falha de comunicação com o bureau.", "Falha de comunicação com o bureau."};
}

Falha classifica(int codigo, bool requisicao_enviada) {
    switch (static_cast<CURLcode>(codigo)) {
        case CURLE_OPERATION_TIMEDOUT: return requisicao_enviada ? Falha::TempoResposta : Falha::TempoConexao;
        case CURLE_COULDNT_CONNECT: return Falha::Recusada;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return Falha::EnderecoNaoEncontrado;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return Falha::Interrompida;
        case CURLE_SEND_ERROR: return Falha::Envio;
        case CURLE_GOT_NOTHING: return Falha::SemResposta;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ISSUER_ERROR: return Falha::Certificado;
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE: return Falha::ArquivoCa;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED: return Falha::Tls;
        case CURLE_FILESIZE_EXCEEDED: return Falha::GrandeDemais;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_TOO_MANY_REDIRECTS: return Falha::NaoReconhecida;
        case CURLE_ABORTED_BY_CALLBACK: return Falha::Cancelada;
        default: return Falha::Outra;
    }
}

std::string envia(std::string_view host, std::string_view porta, const protocolo::Requisicao& requisicao,
                  const Configuracao& cfg) {
    // Only a cancel raised from here on stops this request.
    const std::uint64_t marca = cancelamentos.load();
    const auto op = requisicao.operacao;
    if (!host_valido(host) || !porta_valida(porta)) {
        // Host and port come from the caller: they may be anything, so the detail keeps to ASCII.
        auto visivel = [](std::string_view s) {
            std::string r;
            for (char c : s.substr(0, 60)) r += (c >= 0x20 && c < 0x7f) ? c : '?';
            return r;
        };
        const std::string detalhe = "host \"" + visivel(host) + "\", porta \"" + visivel(porta) + "\"";
        return falha(op, {"Endereço do bureau inválido (" + detalhe + ").", "Endereço do bureau inválido."}, detalhe);
    }
    std::string corpo;
    try {
        corpo = protocolo::codifica(requisicao);
    } catch (const std::exception& e) {
        // The protocol's messages are Portuguese UTF-8.
        return falha(op, {std::string("Requisição inválida: ") + e.what() + ".", "Requisição inválida."}, e.what());
    }

    if (!sessao) sessao = std::make_unique<Sessao>();
    CURL* c = sessao->curl;
    if (!c || !sessao->multi) {
        sessao.reset();
        return falha(op, Falha::Outra);
    }
    curl_easy_reset(c);  // clears last call's options; the connection stays in the multi handle

    const std::string ca = cfg.arquivo_ca();
    const bool manter = cfg.manter_conexao();
    Recebido recebido;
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
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(RESPOSTA_MAXIMA));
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

    const std::optional<CURLcode> resultado = transfere(*sessao, marca);
    if (!resultado) return falha(op, Falha::Cancelada);
    if (*resultado != CURLE_OK) {
        if (recebido.excedeu) return falha(op, Falha::GrandeDemais);
        long enviado = 0;  // bytes of request headers sent: 0 means it never got connected
        curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &enviado);
        return falha(op, classifica(*resultado, enviado > 0));
    }
    long http = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &http);
    if (http != 200) {
        const std::string codigo = "HTTP " + std::to_string(http);
        return falha(op, {"O bureau recusou a requisição (" + codigo + ").", "O bureau recusou a requisição."}, codigo);
    }
    return std::move(recebido.corpo);
}

void cancela() {
    cancelamentos.fetch_add(1);
    std::lock_guard trava(guarda_ativas);
    for (CURLM* multi : ativas) curl_multi_wakeup(multi);
}

void encerra_conexao() { sessao.reset(); }

}  // namespace velune::tcp
