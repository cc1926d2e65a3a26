// The launcher's work, without its window: connect, put downloaded files into place, migrate,
// let go of the database and start the main program.
#pragma once

#include "launcher/IndicesConsulta.h"
#include "launcher/Migrador.h"
#include "shell/comum/RegrasConexao.h"

#include "db/Banco.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

namespace lancador {

enum class Desfecho {
    sem_conexao,      // the connection failed: nothing swapped, nothing started
    falha_migracao,   // a step failed: its message and the error were shown
    falha_inicio,     // the main program could not be started
    iniciado,         // the main program is running
    interrompido,     // asked to stop (a signal): database let go, main program not started
};

inline const char* const texto_sem_conexao = "Não foi possível estabelecer conexão com o servidor.";

// The launcher's box when it cannot connect: texto_sem_conexao, a blank line, then the reason
// (which file or database, and why) as a sentence.
QString texto_falha_conexao(const std::string& motivo);

class Lancador {
public:
    explicit Lancador(std::filesystem::path pasta_instalacao);

    // The whole start-up, every box through the message seam.
    Desfecho executa();

    // Runs once the connection is up (the engine is loaded by then).
    std::function<void()> ao_conectar;
    // Asked after connecting, before each migration step and before starting the main program;
    // true stops the start-up there.
    std::function<bool()> interrompe;

    // Reads the configuration and deployment files, connects and starts the transaction.
    // On failure shows the "Atenção" box (texto_falha_conexao) and returns false.
    bool conecta();
    void troca_arquivos();
    // Runs the steps; a failing one shows its message and throws. Stops with
    // migracao::Interrompida when `interrompe` says so between two steps. Then creates the
    // journal's missing indexes (migracao::cria_indices_consulta); its failure throws too.
    void migra(const migracao::Migrador::AoAplicar& ao_aplicar = {},
               const migracao::AoMudarIndice& ao_mudar_indice = {});
    // Disconnects, so that the main program can open the database.
    void solta_banco();
    // Starts the main program detached, without arguments. Shows an error box on failure.
    bool inicia_principal();

    const quiral::DadosConexao& dados_conexao() const { return dados_; }
    // The reason for the last connection failure, naming the file or database (for a console).
    const std::string& motivo_falha() const { return motivo_falha_; }
    db::Conexao& conexao() { return conexao_; }

private:
    std::filesystem::path pasta_;
    quiral::DadosConexao dados_;
    std::string motivo_falha_;
    db::Conexao conexao_;
};

}  // namespace lancador
