#pragma once
// Starts the real simulator program for a test and stops it (SIGTERM) when destroyed.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace simulador::teste {

// Where the build puts programs and libraries: $QUIRAL_BIN, else "bin" beside the folder of
// the running test program (tests land in <build>/tests).
std::string pasta_bin();

class ProcessoSimulador {
public:
    // Runs `programa` (default: $QUIRAL_BIN/simulador) with the arguments, adding "--porta 0"
    // unless a port is given, and waits for the address line. Throws std::runtime_error when
    // the program cannot start or prints no address within `limite`.
    explicit ProcessoSimulador(std::vector<std::string> argumentos = {}, std::string programa = {},
                               std::chrono::milliseconds limite = std::chrono::seconds(20));
    ~ProcessoSimulador();
    ProcessoSimulador(const ProcessoSimulador&) = delete;
    ProcessoSimulador& operator=(const ProcessoSimulador&) = delete;

    const std::string& endereco() const { return endereco_; }  // "http://127.0.0.1:PORT"
    std::string host() const;
    std::string porta() const;
    pid_t pid() const { return pid_; }

    // The simulator's own counters ("conexoes=N requisicoes=M"), by a bare HTTP request;
    // empty when it does not answer.
    std::string estado() const;

    // Next line the program prints (without the line end); throws on time-out or end.
    std::string proxima_linha(std::chrono::milliseconds limite = std::chrono::seconds(20));

    // SIGTERM, then waits up to `limite` (SIGKILL after it). Returns the exit status
    // (waitpid form), or -1 when it had to be killed.
    int termina(std::chrono::milliseconds limite = std::chrono::seconds(20));

private:
    pid_t pid_ = -1;
    int saida_ = -1;
    std::string pendente_;
    std::string endereco_;
};

}  // namespace simulador::teste
