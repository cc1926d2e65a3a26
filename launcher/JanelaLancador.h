// The launcher's only window, "Quiral Brasil", created minimised. All the work runs while it is
// being created; it stays open only when a migration step failed.
#pragma once

#include "Lancador.h"

#include <QWidget>

#include <filesystem>

namespace lancador {

class JanelaLancador : public QWidget {
public:
    explicit JanelaLancador(const std::filesystem::path& pasta_instalacao, QWidget* pai = nullptr);
    Desfecho desfecho() const { return desfecho_; }
    // True when the window must stay until the operator closes it.
    bool permanece() const { return desfecho_ == Desfecho::falha_migracao; }

private:
    Desfecho desfecho_;
};

}  // namespace lancador
