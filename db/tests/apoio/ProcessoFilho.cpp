/*
 * Starts a program with a prepared standard input and an environment built from scratch, collects
 * what it prints and waits for it to end. The input is written to a file beforehand and the output
 * comes through one pipe, which is read to its end before the exit status is collected.
 */
#include "db/tests/apoio/ProcessoFilho.h"

#include "db/Banco.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace db::teste {

namespace {

// Input goes through an unlinked temporary file, so a large script cannot block on a pipe.
int arquivo_de_entrada(const std::string& entrada) {
    FILE* f = std::tmpfile();
    if (!f) throw std::runtime_error("tmpfile falhou");
    if (!entrada.empty() && std::fwrite(entrada.data(), 1, entrada.size(), f) != entrada.size())
        throw std::runtime_error("não foi possível gravar a entrada do processo");
    std::fflush(f);
    // The duplicate keeps the unlinked file alive after fclose; the flush above has already moved
    // the buffered text into it.
    int fd = dup(fileno(f));
    std::fclose(f);
    // Writing left the shared offset at the end, where the child would read nothing.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

}  // namespace

ResultadoProcesso executa_processo(const std::vector<std::string>& argv, const std::string& entrada,
                                   const std::vector<std::string>& extras) {
    std::vector<std::string> ambiente = ambiente_motor();
    ambiente.insert(ambiente.end(), extras.begin(), extras.end());
    // The sanitizer build's options (suppressions) must reach the child as well.
    for (const char* nome : {"PATH", "HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(nome)) ambiente.push_back(std::string(nome) + "=" + v);

    std::vector<char*> args, env;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // These pointers refer to the strings in ambiente, which must not change until the child is
    // started.
    for (const auto& e : ambiente) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    int fd_entrada = arquivo_de_entrada(entrada);
    int tubo[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 as 1
    // and 2 stay open.
    if (pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe falhou");
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, fd_entrada, 0);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], 2);
    pid_t pid = 0;
    int erro = posix_spawnp(&pid, args[0], &acoes, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&acoes);
    // While the parent holds a write end, read() below would never report end of file.
    close(tubo[1]);
    close(fd_entrada);
    if (erro != 0) {
        close(tubo[0]);
        throw std::runtime_error("não foi possível iniciar " + argv[0]);
    }
    ResultadoProcesso r;
    char bloco[4096];
    for (ssize_t n; (n = read(tubo[0], bloco, sizeof bloco)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        r.saida.append(bloco, static_cast<size_t>(n));
    }
    close(tubo[0]);
    int status = 0;
    // Waiting only after the pipe is drained keeps the child from blocking on a full one.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace db::teste
