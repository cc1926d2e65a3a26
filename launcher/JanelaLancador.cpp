#include "JanelaLancador.h"

namespace lancador {

JanelaLancador::JanelaLancador(const std::filesystem::path& pasta, QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("F_QUIRAL"));
    setWindowTitle(QStringLiteral("Quiral Brasil"));
    setWindowState(Qt::WindowMinimized);
    desfecho_ = Lancador(pasta).executa();
}

}  // namespace lancador
