#pragma once
// The modem/PAD simulator: a pseudo-terminal whose other end behaves like a Hayes modem
// dialling into an X.28 PAD, and whose virtual calls reach the simulated bureau.
// Dialogue and documented numbers: README.md.
#include "simulador/modem/MaquinaModem.h"
#include "simulador/modem/OpcoesModem.h"
#include "simulador/Bureau.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace simulador {

namespace modem { class PseudoTerminal; }

class Modem {
public:
    // Opens the pseudo-terminal and answers on a thread of its own until destroyed.
    Modem(Bureau& bureau, OpcoesModem opcoes);
    ~Modem();
    Modem(const Modem&) = delete;
    Modem& operator=(const Modem&) = delete;

    const std::string& caminho() const;  // device path for the client ("COM" port)

    // What the simulator has seen, for tests and logs.
    struct Situacao {
        EstadoModem estado = EstadoModem::Comando;
        int chamadas = 0;       // virtual calls placed
        int consultas = 0;      // requests handed to the bureau
        int desligamentos = 0;  // times the line left data or online command mode
        std::string ultima_discagem;  // dial string of the last ATD ("T0,12345")
    };
    Situacao situacao() const;
    // Waits until the condition holds; false on time-out.
    bool aguarda(const std::function<bool(const Situacao&)>& condicao, std::chrono::milliseconds limite) const;

private:
    void laco();
    void publica();
    bool conta_aberturas();  // true when the port was just closed by its last holder

    OpcoesModem opcoes_;
    std::unique_ptr<modem::PseudoTerminal> terminal_;
    std::unique_ptr<modem::MaquinaModem> maquina_;
    int parar_ = -1;         // eventfd that ends the thread
    int aberturas_fd_ = -1;  // inotify on the device: opens and closes
    int aberturas_ = 0;      // descriptors open on the client side
    mutable std::mutex mutex_;
    mutable std::condition_variable mudou_;
    Situacao situacao_;
    std::thread thread_;
};

// Starts a simulator that lives as long as the process; returns its device path.
std::string inicia_modem(Bureau& bureau, const OpcoesModem& opcoes = {});

}  // namespace simulador
