// Runs the migration steps on the connection's one transaction. A step commits with the
// context retained; a failing step is rolled back with the context retained, its "Estrutura"
// message is shown through the message seam and its error goes on to the caller.
#pragma once

#include "launcher/Passos.h"

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace migracao {

struct Aplicado {
    std::string nome;        // "1" to "15", or "13a"
    std::string descricao;   // what changed, for a console
};

// Thrown when the run was asked to stop between two steps.
class Interrompida : public std::runtime_error {
public:
    Interrompida() : std::runtime_error("atualização do banco de dados interrompida") {}
};

class Migrador {
public:
    using AoAplicar = std::function<void(const Aplicado&)>;

    // `lista`: the steps to try, all of them unless a test builds an older version.
    explicit Migrador(db::Transacao& transacao, AoAplicar ao_aplicar = {},
                      std::span<const Etapa> lista = etapas());

    // Tries the steps in order. Throws the first failing step's error, after its message.
    void executa();

    // Asked before each step; true stops the run there with Interrompida (every step before
    // it stays committed, none is half done).
    void define_interrupcao(std::function<bool()> interrompe) { interrompe_ = std::move(interrompe); }

    static std::string mensagem_falha(const db::Data& data_nova);

private:
    void aplica(const Passo& passo);
    void aplica(const CorrecaoDatas& correcao);
    std::optional<db::Data> le_data(const std::string& sql, const std::string& campo);
    // Runs `trabalho` as one step while `pendente()` holds: start unless active, work, commit
    // retaining. A conflict with another launcher doing the same step waits and looks again.
    // On failure: rollback retaining, the message naming `data_nova`, the error passed on.
    // False when the step was found done.
    bool em_passo(const db::Data& data_nova, const std::function<bool()>& pendente,
                  const std::function<void()>& trabalho);

    db::Transacao& transacao_;
    AoAplicar ao_aplicar_;
    std::span<const Etapa> lista_;
    std::function<bool()> interrompe_;
};

}  // namespace migracao
