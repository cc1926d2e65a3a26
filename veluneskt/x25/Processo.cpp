/*
 * Splits a command setting into words and runs it as a child process, polling for its end so that
 * a time limit or the caller's stop function can cut it short.
 */
#include "veluneskt/x25/Processo.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <thread>

extern char** environ;

namespace velune::discada {

std::vector<std::string> divide_comando(const std::string& comando) {
    std::istringstream entrada(comando);
    std::vector<std::string> partes;
    // Quotes have no special meaning: "a b" in quotes still becomes two words, each keeping its
    // quote mark.
    for (std::string parte; entrada >> parte;) partes.push_back(parte);
    return partes;
}

std::optional<int> executa(const std::vector<std::string>& argumentos, std::chrono::milliseconds limite,
                           const std::function<bool()>& parar) {
    if (argumentos.empty()) return std::nullopt;
    std::vector<char*> argv;
    // The pointers refer to the strings in argumentos, which must stay unchanged until the spawn.
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // A command that reads standard input gets end of file instead of waiting for an answer.
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid;
    int erro = posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) return std::nullopt;

    const auto prazo = std::chrono::steady_clock::now() + limite;
    int estado = 0;
    for (;;) {
        pid_t r = waitpid(pid, &estado, WNOHANG);
        if (r == pid) break;
        if (r < 0) return std::nullopt;
        // Checked after waitpid(), so a command that has already ended keeps its own status.
        if (std::chrono::steady_clock::now() >= prazo || (parar && parar())) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(pid, &estado, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(estado)) return WEXITSTATUS(estado);
    return 128 + WTERMSIG(estado);
}

}  // namespace velune::discada
