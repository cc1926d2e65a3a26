// The launcher's only window, "Quiral Brasil", created minimised. All the work runs while it is
// being created; it stays open only when a migration step failed. SIGTERM, SIGINT and SIGHUP end
// it in every state: while it migrates (between steps, or at once from a modal box) and while
// it stays open.
#pragma once

#include "launcher/Lancador.h"

#include <QWidget>

#include <filesystem>

namespace lancador {

class JanelaLancador : public QWidget {
public:
    explicit JanelaLancador(const std::filesystem::path& pasta_instalacao, QWidget* pai = nullptr);
    Desfecho desfecho() const { return desfecho_; }
    // True when the window must stay until the operator closes it.
    bool permanece() const { return desfecho_ == Desfecho::falha_migracao; }

    // Exit code of a launcher ended by a signal: 128 + the signal's number.
    static int codigo_saida_sinal();

private:
    // Lets go of the database, if it is still held, and ends the process.
    [[noreturn]] void encerra_por_sinal();

    Lancador* lancador_ = nullptr;   // while the work runs
    Desfecho desfecho_;
};

}  // namespace lancador
