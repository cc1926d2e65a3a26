// Quiral: puts downloaded updates into place, migrates the database and starts Zelvo.
#include "JanelaLancador.h"
#include "shell/comum/PastaInstalacao.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiral"));

    lancador::JanelaLancador janela(quiral::PastaInstalacao::raiz().toStdString());
    if (!janela.permanece()) return janela.desfecho() == lancador::Desfecho::iniciado ? 0 : 1;
    janela.showMinimized();
    return app.exec();
}
