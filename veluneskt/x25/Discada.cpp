/*
 * Brings a dial-up link up and down by running external commands. conectar() accepts only a name
 * listed in the peers folder, starts the dial command, then polls the network interfaces until a
 * ppp one is up, the time runs out or a cancel arrives. cancelar() may come from another thread
 * and works through a counter under its own lock, while a second lock guards the name that
 * desconectar() passes to the hang-up command. Names and error texts are Windows-1252 outside and
 * UTF-8 inside.
 */
#include "veluneskt/x25/Discada.h"

#include "veluneskt/x25/Processo.h"
#include "veluneskt/Configuracao.h"
#include "veluneskt/Cp1252.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace velune::discada {

namespace {

using Relogio = std::chrono::steady_clock;
constexpr std::chrono::milliseconds LIMITE_POFF{10000};

std::mutex guarda_ultima;
std::string ultima_conexao;  // UTF-8 peer name, for poff

// cancelar() counts here; a conectar() compares with the count it saw when it started.
std::mutex guarda_cancelamento;
std::condition_variable cancelou;
// A counter needs no reset, unlike a flag. If a call starts at 3 and cancelar() makes it 4, that
// call sees the difference; a later call starts at 4 and is unaffected.
std::uint64_t cancelamentos = 0;

std::uint64_t marca_cancelamento() {
    std::lock_guard trava(guarda_cancelamento);
    return cancelamentos;
}

bool cancelado_desde(std::uint64_t marca) {
    std::lock_guard trava(guarda_cancelamento);
    return cancelamentos != marca;
}

// Sleeps up to `tempo`; true when a cancel came since `marca`.
bool espera_cancelamento(std::uint64_t marca, std::chrono::milliseconds tempo) {
    std::unique_lock trava(guarda_cancelamento);
    // The predicate is tested before sleeping, so a cancel that has already come returns at once,
    // and a spurious wake-up does not count as one.
    return cancelou.wait_for(trava, tempo, [&] { return cancelamentos != marca; });
}

[[noreturn]] void recusa(const std::string& texto_utf8) { throw ErroDiscada(para_cp1252(texto_utf8)); }

std::vector<std::string> pares(const fs::path& pasta) {
    std::vector<std::string> nomes;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code erro;
    for (const auto& entrada : fs::directory_iterator(pasta, erro)) {
        std::string nome = entrada.path().filename().string();
        // Skips hidden files and editor backups, which end in '~'.
        if (nome.empty() || nome[0] == '.' || nome.back() == '~') continue;
        if (!entrada.is_regular_file(erro)) continue;
        nomes.push_back(nome);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The kernel lists network interfaces in a folder; a ppp one with IFF_UP in its flags means
// the link negotiated and came up.
bool enlace_ativo(const fs::path& interfaces) {
    std::error_code erro;
    for (const auto& entrada : fs::directory_iterator(interfaces, erro)) {
        if (entrada.path().filename().string().rfind("ppp", 0) != 0) continue;
        std::ifstream arquivo(entrada.path() / "flags");
        std::string texto;
        // An interface can vanish between the listing and this read; it is then passed over.
        if (!(arquivo >> texto)) continue;
        try {
            // The file holds hexadecimal text and the lowest bit is IFF_UP: 0x10d1 counts as up,
            // 0x1090 does not.
            if (std::stoul(texto, nullptr, 16) & 0x1) return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

fs::path pasta_interfaces(const Configuracao& c) {
    std::string valor = c.valor("Pasta_Interfaces");
    return valor.empty() ? fs::path("/sys/class/net") : fs::path(valor);
}

void executa_poff(const Configuracao& c, const std::string& nome) {
    auto argumentos = divide_comando(c.comando_poff());
    // With no remembered name, the command runs with its configured arguments alone.
    if (!nome.empty()) argumentos.push_back(nome);
    executa(argumentos, LIMITE_POFF);
}

}  // namespace

std::string conexoes() {
    std::string lista;
    for (const auto& nome : pares(Configuracao::carrega().pasta_ppp())) lista += para_cp1252(nome) + "\n";
    return lista;
}

void conectar(const std::string& nome_cp1252) {
    // Taken before anything else, so a cancel that arrives while the settings or folder are being
    // read still counts.
    const std::uint64_t marca = marca_cancelamento();
    const Configuracao c = Configuracao::carrega();
    const std::string nome = de_cp1252(nome_cp1252);
    // Only a peer of the folder goes to the command, so no other text can reach it.
    const auto existentes = pares(c.pasta_ppp());
    if (std::find(existentes.begin(), existentes.end(), nome) == existentes.end())
        recusa("Conexão discada \"" + nome + "\" não encontrada em " + c.pasta_ppp() + ".");

    const auto limite = c.timeout_discada();
    // One deadline covers both the command and the wait for the link: if the command takes 20 s of
    // 60, 40 s remain.
    const auto prazo = Relogio::now() + limite;
    auto argumentos = divide_comando(c.comando_pon());
    // Added after the command is split, so a name with spaces stays a single argument.
    argumentos.push_back(nome);
    auto saida = executa(argumentos, limite, [&] { return cancelado_desde(marca); });
    // Hangs up first, since the command may already have started dialling, then forgets the name
    // and throws through recusa(); it does not return.
    auto desiste = [&](const std::string& motivo) {
        executa_poff(c, nome);
        {
            std::lock_guard trava(guarda_ultima);
            ultima_conexao.clear();
        }
        recusa(motivo);
    };
    const std::string cancelada = "Conexão discada \"" + nome + "\" cancelada pelo operador.";
    // Tested before the exit code, so a cancelled command is reported as cancelled and not as a
    // failure to start.
    if (cancelado_desde(marca)) desiste(cancelada);
    if (!saida || *saida != 0) {
        recusa("Não foi possível iniciar a conexão discada \"" + nome + "\" (" + c.comando_pon() +
               (saida ? " terminou com código " + std::to_string(*saida) : " não terminou ou não pôde ser executado") +
               ").");
    }
    {
        // Stored before the link is up, so desconectar() can already name this connection during
        // the wait.
        std::lock_guard trava(guarda_ultima);
        ultima_conexao = nome;
    }
    const fs::path interfaces = pasta_interfaces(c);
    while (!enlace_ativo(interfaces)) {
        if (Relogio::now() >= prazo) desiste("Tempo esgotado aguardando a conexão discada \"" + nome + "\".");
        if (espera_cancelamento(marca, std::chrono::milliseconds(100))) desiste(cancelada);
    }
}

void cancelar() {
    {
        // Changed under the lock that the waiter holds while testing, so the notification cannot
        // fall between its test and its sleep.
        std::lock_guard trava(guarda_cancelamento);
        ++cancelamentos;
    }
    cancelou.notify_all();
}

void desconectar() {
    std::string nome;
    {
        std::lock_guard trava(guarda_ultima);
        // Takes and clears the name in one step, then releases the lock before the hang-up
        // command, which may run for up to 10 s.
        nome.swap(ultima_conexao);
    }
    executa_poff(Configuracao::carrega(), nome);
}

}  // namespace velune::discada
