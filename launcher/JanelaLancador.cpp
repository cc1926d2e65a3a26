/*
 * Runs the whole start-up inside the window's constructor through a local Lancador, keeps the
 * Desfecho it returns, and lets a signal stop that work between steps or end the process at once.
 */
#include "launcher/JanelaLancador.h"

#include "shell/comum/EncerramentoPorSinal.h"

#include <cstdlib>

namespace lancador {

JanelaLancador::JanelaLancador(const std::filesystem::path& pasta, QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("F_QUIRAL"));
    setWindowTitle(QStringLiteral("Quiral Brasil"));
    setWindowState(Qt::WindowMinimized);

    Lancador lancador(pasta);
    // Points at a local of this constructor, so it must be null again before that local dies:
    // encerra_por_sinal() tests it.
    lancador_ = &lancador;
    // Only once connected: loading the engine puts in its handlers, which would swallow ours.
    lancador.ao_conectar = [this] { quiral::Encerra_por_sinal(this, [this] { encerra_por_sinal(); }); };
    lancador.interrompe = [] { return quiral::Encerramento_pedido() != 0; };
    desfecho_ = lancador.executa();
    lancador_ = nullptr;
}

// SIGTERM, number 15, gives 143.
int JanelaLancador::codigo_saida_sinal() { return 128 + quiral::Encerramento_pedido(); }

void JanelaLancador::encerra_por_sinal() {
    if (lancador_) lancador_->solta_banco();
    std::_Exit(codigo_saida_sinal());
}

}  // namespace lancador
