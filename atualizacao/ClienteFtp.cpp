/*
 * Drives one libcurl handle for FTP. Conecta creates it, sets the lasting options and logs in;
 * Muda_pasta visits a folder and keeps its path in pasta_; Baixa joins that path with a name and
 * streams the file to disk through grava and progresso. Conecta has to come first, since the other
 * two throw ErroFtp without a handle. Requests go through executa, which turns a libcurl failure
 * into ErroFtp. Options stay on the handle between requests, so Baixa switches its time limit and
 * progress reports off again afterwards.
 */
#include "atualizacao/ClienteFtp.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

namespace atualizacao {
namespace {

// A stalled server must not hold the check forever.
constexpr long segundos_conexao = 15;
constexpr long segundos_resposta = 30;
// Used with a limit of 1 byte per second: a transfer slower than that for this long is given up.
constexpr long segundos_sem_dados = 30;

CURL* ponteiro(void* p) { return static_cast<CURL*>(p); }

void inicia_biblioteca() {
    // curl_global_init sets up state for the whole process, so it runs once however many clients
    // connect, even from several threads.
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct FechaArquivo {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// What the two callbacks share with Baixa during one transfer. It lives on Baixa's stack and does
// not own the stream.
struct Transferencia {
    FILE* arquivo = nullptr;
    bool falha_gravacao = false;
    const ClienteFtp::Progresso* progresso = nullptr;
    // Starts at -1 so that a first report of 0 bytes still counts as a change and reaches the
    // caller.
    int64_t ultimo = -1;
};

size_t grava(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t total = tamanho * n;
    if (!t->arquivo || std::fwrite(dados, 1, total, t->arquivo) != total) {
        // Returning fewer bytes than given makes libcurl abort with its own write error; the flag
        // lets Baixa report the local file instead.
        t->falha_gravacao = true;
        return 0;
    }
    return total;
}

int progresso(void* usuario, curl_off_t, curl_off_t recebidos, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transferencia*>(usuario);
    // libcurl calls this often, also when nothing has arrived. The caller hears only of a changed
    // count, so it can cancel only at such a change.
    if (!t->progresso || !*t->progresso || recebidos == t->ultimo) return 0;
    t->ultimo = recebidos;
    // libcurl reads a nonzero result as a request to abort, the reverse of the caller's true for
    // going on.
    return (*t->progresso)(recebidos) ? 0 : 1;
}

// A new file under `destino`'s name. The folder is opened without following a link, the old
// entry removed (a planted link goes, its target stays untouched) and the file created
// exclusively, so the bytes can only land in this file.
FILE* cria_novo(const std::filesystem::path& destino) {
    // The destination needs a folder part: a bare file name has an empty parent path, which open
    // refuses. O_NOFOLLOW concerns only the last component of the path.
    const int pasta = ::open(destino.parent_path().c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (pasta < 0) return nullptr;
    const std::string nome = destino.filename().string();
    int arquivo = -1;
    if (::unlinkat(pasta, nome.c_str(), 0) == 0 || errno == ENOENT)
        arquivo = ::openat(pasta, nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    ::close(pasta);
    if (arquivo < 0) return nullptr;
    FILE* f = ::fdopen(arquivo, "wb");
    // fdopen takes the descriptor over only when it succeeds.
    if (!f) ::close(arquivo);
    return f;
}

// Escapes each part on its own so the separators stay as they are, and drops empty parts: "a//b
// c/" becomes "a/b%20c".
std::string segmentos_escapados(CURL* curl, const std::string& caminho) {
    std::string saida;
    std::size_t pos = 0;
    while (pos <= caminho.size()) {
        const std::size_t fim = std::min(caminho.find('/', pos), caminho.size());
        const std::string segmento = caminho.substr(pos, fim - pos);
        if (!segmento.empty()) {
            std::unique_ptr<char, decltype(&curl_free)> e(
                curl_easy_escape(curl, segmento.c_str(), static_cast<int>(segmento.size())), &curl_free);
            if (!saida.empty()) saida += '/';
            saida += e ? e.get() : segmento;
        }
        pos = fim + 1;
    }
    return saida;
}

}  // namespace

ClienteFtp::ClienteFtp(ServidorAtualizacao servidor) : servidor_(std::move(servidor)) {}

ClienteFtp::~ClienteFtp() { Fecha(); }

void ClienteFtp::Fecha() {
    if (curl_) curl_easy_cleanup(ponteiro(curl_));
    curl_ = nullptr;
    pasta_.clear();
}

std::string ClienteFtp::url(const std::string& caminho) const {
    return "ftp://" + servidor_.endereco + ":" + std::to_string(servidor_.porta) + "/" + caminho;
}

void ClienteFtp::executa(const std::string& caminho, bool sem_corpo) {
    CURL* c = ponteiro(curl_);
    // libcurl copies string options, so the temporary URL may go at the end of this statement. The
    // error buffer below is not copied, which is why it is detached before detalhe goes out of
    // scope.
    curl_easy_setopt(c, CURLOPT_URL, url(caminho).c_str());
    curl_easy_setopt(c, CURLOPT_NOBODY, sem_corpo ? 1L : 0L);
    char detalhe[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode r = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (r == CURLE_OK) return;
    const std::string motivo = detalhe[0] ? detalhe : curl_easy_strerror(r);
    throw ErroFtp(r == CURLE_OPERATION_TIMEDOUT ? "tempo esgotado (" + motivo + ")" : motivo);
}

void ClienteFtp::Conecta() {
    // Connecting again starts afresh, with the old handle gone and pasta_ empty.
    Fecha();
    inicia_biblioteca();
    curl_ = curl_easy_init();
    if (!curl_) throw ErroFtp("não foi possível iniciar a transferência");
    CURL* c = ponteiro(curl_);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, servidor_.usuario.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, servidor_.senha.c_str());
    // CURLUSESSL_ALL demands TLS for both control and data, so a server without it fails the login
    // instead of continuing in plain text.
    if (servidor_.tls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, segundos_conexao);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, segundos_resposta);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, segundos_sem_dados);
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Each folder is entered by its own CWD, so a missing folder is told apart from a missing file.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    try {
        executa("", true);
    } catch (...) {
        // Without this aberto() would report a connection after a failed login.
        Fecha();
        throw;
    }
}

void ClienteFtp::Muda_pasta(const std::string& pasta) {
    if (!curl_) throw ErroFtp("sem conexão");
    const std::string caminho = segmentos_escapados(ponteiro(curl_), pasta);
    // The closing slash marks the path as a folder; with no body requested, libcurl enters it
    // without listing it.
    executa(caminho.empty() ? "" : caminho + "/", true);
    // Replaces the earlier folder instead of adding to it, and only after the server accepted the
    // new one.
    pasta_ = caminho;
}

void ClienteFtp::Baixa(const std::string& nome, const std::filesystem::path& destino, const Progresso& progresso_cb,
                       std::chrono::milliseconds prazo) {
    if (!curl_) throw ErroFtp("sem conexão");
    CURL* c = ponteiro(curl_);
    std::unique_ptr<FILE, FechaArquivo> arquivo(cria_novo(destino));
    if (!arquivo) throw ErroFtp("não foi possível criar " + destino.string());
    Transferencia t{arquivo.get(), false, &progresso_cb, -1};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &grava);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Zero, the default of prazo, means no limit to libcurl.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(prazo.count()));
    const std::string caminho = (pasta_.empty() ? "" : pasta_ + "/") + segmentos_escapados(c, nome);
    try {
        executa(caminho, false);
    } catch (...) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 0L);
        // A failed write takes precedence over libcurl's message. On either path destino keeps
        // whatever had arrived, so its existence does not show that the download finished.
        if (t.falha_gravacao) throw ErroFtp("não foi possível gravar " + destino.string());
        throw;
    }
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 0L);
    // On disk before the caller renames it into place: a crash then leaves the old file or the
    // whole new one.
    if (std::fflush(arquivo.get()) != 0 || ::fsync(fileno(arquivo.get())) != 0 || std::fclose(arquivo.release()) != 0)
        throw ErroFtp("não foi possível gravar " + destino.string());
}

}  // namespace atualizacao
