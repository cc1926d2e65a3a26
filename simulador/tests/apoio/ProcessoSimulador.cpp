/*
 * Runs the simulator as a child process whose standard output feeds a pipe held by the object. The
 * first line read from that pipe is the address, and host() and porta() cut their answers out of
 * it. Bytes read past a line end stay in `pendente_` for the next proxima_linha(). Stopping the
 * child resets `pid_` to -1, so a test may call termina() itself and the destructor's second call
 * sends no signal.
 */
#include "simulador/tests/apoio/ProcessoSimulador.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace simulador::teste {

std::string pasta_bin() {
    // An empty QUIRAL_BIN counts as unset.
    if (const char* bin = std::getenv("QUIRAL_BIN"); bin && *bin) return bin;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("QUIRAL_BIN não definido e o programa de teste não se localiza");
    // For a test at /b/tests/servidor, the two parent steps give /b and the result is /b/bin.
    return (exe.parent_path().parent_path() / "bin").string();
}

ProcessoSimulador::ProcessoSimulador(std::vector<std::string> argumentos, std::string programa,
                                     std::chrono::milliseconds limite) {
    if (programa.empty()) programa = pasta_bin() + "/simulador";
    bool tem_porta = false;
    // Only an argument equal to "--porta" counts; a joined form such as "--porta=5000" would still
    // get "--porta 0" put in front.
    for (const auto& a : argumentos) tem_porta = tem_porta || a == "--porta";
    if (!tem_porta) argumentos.insert(argumentos.begin(), {"--porta", "0"});

    int canal[2];
    // O_CLOEXEC closes both pipe ends in the child at exec. The copy that dup2 makes on standard
    // output does not carry the flag, so it is the one that stays open.
    if (pipe2(canal, O_CLOEXEC) != 0) throw std::runtime_error("pipe falhou");
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // These pointers lead into `programa` and `argumentos`, so neither may be changed until
    // posix_spawn has returned.
    std::vector<char*> argv;
    argv.push_back(programa.data());
    for (auto& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    int erro = posix_spawn(&pid_, programa.c_str(), &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    // The parent must drop its write end, or read() would not report the end of the output after
    // the child exits.
    close(canal[1]);
    saida_ = canal[0];
    if (erro != 0) {
        close(saida_);
        pid_ = -1;
        throw std::runtime_error("não foi possível iniciar " + programa);
    }
    // A constructor that throws gets no destructor call, so the child and the pipe have to be
    // released here.
    try {
        endereco_ = proxima_linha(limite);
    } catch (...) {
        termina();
        close(saida_);
        throw;
    }
}

ProcessoSimulador::~ProcessoSimulador() {
    termina();
    if (saida_ >= 0) close(saida_);
}

std::string ProcessoSimulador::host() const {
    auto inicio = endereco_.find("://") + 3;
    return endereco_.substr(inicio, endereco_.rfind(':') - inicio);
}

std::string ProcessoSimulador::porta() const { return endereco_.substr(endereco_.rfind(':') + 1); }

std::string ProcessoSimulador::proxima_linha(std::chrono::milliseconds limite) {
    // One deadline covers the whole call, however many partial reads a line takes.
    auto prazo = std::chrono::steady_clock::now() + limite;
    for (;;) {
        // The buffer is searched before waiting, since one read may bring several lines: "a\nb\n"
        // returns "a" now and "b" next time without touching the pipe.
        if (auto fim = pendente_.find('\n'); fim != std::string::npos) {
            std::string linha = pendente_.substr(0, fim);
            pendente_.erase(0, fim + 1);
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            return linha;
        }
        auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
        if (resta.count() <= 0) throw std::runtime_error("o simulador não escreveu a linha esperada a tempo");
        pollfd p{saida_, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the deadline check, which decides whether
        // to give up.
        if (poll(&p, 1, static_cast<int>(resta.count())) <= 0) continue;
        char buf[4096];
        ssize_t n = read(saida_, buf, sizeof buf);
        if (n <= 0) throw std::runtime_error("o simulador terminou antes de escrever a linha esperada");
        pendente_.append(buf, static_cast<size_t>(n));
    }
}

int ProcessoSimulador::termina(std::chrono::milliseconds limite) {
    // Also answers -1 when there is no child left to stop.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    auto prazo = std::chrono::steady_clock::now() + limite;
    int status = 0;
    for (;;) {
        // WNOHANG keeps the wait from blocking, so the deadline below can be checked between the
        // 10 ms sleeps.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) break;
        if (std::chrono::steady_clock::now() > prazo) {
            kill(pid_, SIGKILL);
            // Collects the killed child so that it does not stay a zombie; SIGKILL cannot be
            // ignored, so this wait may block.
            waitpid(pid_, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Once collected, the process number may be given to another process, so it must not be
    // signalled again.
    pid_ = -1;
    return status;
}

std::string ProcessoSimulador::estado() const {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<uint16_t>(std::stoi(porta())));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string resposta;
    if (::connect(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0) {
        // HTTP/1.0 without keep-alive has the server close after answering, which ends the read
        // loop. The result is the raw answer, status line and headers included.
        const std::string pedido = "GET /velune/estado HTTP/1.0\r\n\r\n";
        if (::write(s, pedido.data(), pedido.size()) == static_cast<ssize_t>(pedido.size())) {
            char bloco[512];
            for (ssize_t n; (n = ::read(s, bloco, sizeof bloco)) > 0;) resposta.append(bloco, static_cast<size_t>(n));
        }
    }
    ::close(s);
    return resposta;
}

}  // namespace simulador::teste
