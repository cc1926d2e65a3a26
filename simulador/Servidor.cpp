/*
 * Answers bureau requests over HTTP or HTTPS and plays out the transport faults that the Bureau
 * asks for. A POST is matched by its path, decoded, counted and handed to bureau_.responde, and
 * the answer is then delayed, hung, cut short or sent whole. Handlers run on worker threads and
 * share the counters and the stop flag under mutex_. The order is abre(), then serve(), which
 * blocks; para() from another thread ends it.
 */
#include "simulador/Servidor.h"

#include <httplib.h>

#include <stdexcept>

#include "veluneskt/Cp1252.h"
#include "veluneskt/Protocolo.h"

namespace simulador {

namespace proto = velune::protocolo;

namespace {
const char* const TIPO_PAGINA = "text/html; charset=windows-1252";
const char* const TIPO_TEXTO = "text/plain; charset=windows-1252";
}  // namespace

// The certificate alone picks HTTPS; an empty one gives plain HTTP whatever the key holds.
Servidor::Servidor(Bureau& bureau, const std::string& certificado, const std::string& chave)
    : bureau_(bureau), tls_(!certificado.empty()) {
    if (tls_) {
        auto s = std::make_unique<httplib::SSLServer>(certificado.c_str(), chave.c_str());
        if (!s->is_valid()) throw std::runtime_error("certificado ou chave inválidos: " + certificado + ", " + chave);
        http_ = std::move(s);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    // Clients keep their connection for a whole lot; every kept connection holds a worker.
    // Headers and body leave in separate writes: without this, Nagle and the delayed ACK add
    // ~40 ms to every answer on a kept connection.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(1000000);
    http_->set_keep_alive_timeout(30);
    // A kept connection occupies one of the 32 workers until it closes or idles for 30 seconds, so
    // a 33rd client waits for a free one.
    http_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    rotas();
}

Servidor::~Servidor() { para(); }

int Servidor::abre(const std::string& host, int porta) {
    host_ = host;
    if (porta == 0) {
        porta_ = http_->bind_to_any_port(host);
        if (porta_ <= 0) throw std::runtime_error("não foi possível abrir uma porta em " + host);
    } else {
        if (!http_->bind_to_port(host, porta))
            throw std::runtime_error("não foi possível abrir a porta " + std::to_string(porta) + " em " + host);
        porta_ = porta;
    }
    return porta_;
}

std::string Servidor::endereco() const {
    std::string h = host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_;
    return std::string(tls_ ? "https://" : "http://") + h + ":" + std::to_string(porta_);
}

void Servidor::serve() { http_->listen_after_bind(); }

void Servidor::para() {
    {
        // Setting the flag under the mutex keeps a thread that is about to sleep in espera() from
        // missing the notification.
        std::lock_guard trava(mutex_);
        parando_ = true;
    }
    parar_cv_.notify_all();
    if (http_) http_->stop();
}

bool Servidor::espera(std::chrono::milliseconds tempo) {
    std::unique_lock trava(mutex_);
    if (tempo.count() < 0) {
        parar_cv_.wait(trava, [&] { return parando_; });
        return false;
    }
    // wait_for gives true when the stop flag ended the wait, hence the negation: true here means
    // the whole delay passed.
    return !parar_cv_.wait_for(trava, tempo, [&] { return parando_; });
}

void Servidor::rotas() {
    http_->Post(R"(/velune/([a-z\-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        auto op = proto::operacao_por_nome(req.matches[1].str());
        if (!op) {
            res.status = 404;
            res.set_content(velune::para_cp1252("99Operação desconhecida"), TIPO_TEXTO);
            return;
        }
        auto decodificada = proto::decodifica(req.body);
        // The path and the body must name the same operation.
        if (!decodificada || decodificada->operacao != *op) {
            res.status = 400;
            res.set_content(velune::para_cp1252("99Requisição inválida"), TIPO_TEXTO);
            return;
        }
        {
            // The lock ends with this block because espera() takes the same mutex_ later in this
            // handler and would deadlock.
            std::lock_guard trava(mutex_);
            // Requests on a kept connection repeat the same address and port, so three of them add
            // one connection and three requests.
            conexoes_.insert(req.remote_addr + " " + std::to_string(req.remote_port));
            ++requisicoes_;
        }
        Resposta r = bureau_.responde(req.body);
        const char* tipo = *op == proto::Operacao::Consulta ? TIPO_PAGINA : TIPO_TEXTO;
        if (r.atraso.count() > 0 && !espera(r.atraso)) return;
        switch (r.falha) {
            case Falha::Trava:
                espera(std::chrono::milliseconds(-1));
                res.status = 503;
                return;
            case Falha::Queda: {
                // The provider runs after this handler has returned, so the text lives in a
                // shared_ptr that the lambda copies. A 1000-byte page is announced as 1000, 500
                // bytes leave, and false makes the server drop the connection.
                auto texto = std::make_shared<std::string>(std::move(r.texto));
                // Promise the whole length, send half, then close: a broken answer on the wire.
                res.set_content_provider(texto->size(), tipo,
                                         [texto](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             sink.write(texto->data(), texto->size() / 2);
                                             return false;
                                         });
                return;
            }
            default: res.set_content(std::move(r.texto), tipo);
        }
    });
    // Diagnostics: how many connections the bureau requests came over (keep-alive checks).
    http_->Get("/velune/estado", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard trava(mutex_);
        res.set_content("conexoes=" + std::to_string(conexoes_.size()) + "\r\nrequisicoes=" +
                            std::to_string(requisicoes_) + "\r\n",
                        TIPO_TEXTO);
    });
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Answers that already have a body, such as the 404 and 400 texts above, keep it.
        if (res.body.empty()) res.set_content(velune::para_cp1252("99Recurso inexistente ou método não permitido"), TIPO_TEXTO);
    });
}

}  // namespace simulador
