// Quiral: puts downloaded updates into place, migrates the database and starts Zelvo.
#include "launcher/JanelaLancador.h"
#include "shell/comum/DiarioEventos.h"
#include "shell/comum/MensagemQt.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/TraducaoQt.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Comes first because Qt needs the application object before any window or message box is
    // made.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiral"));
    quiral::carrega_traducao_qt(app);
    quiral::MensagemQt::torna_padrao();
    quiral::DiarioEventos::abre(quiral::PastaInstalacao::raiz().toStdString(), "Quiral");

    lancador::JanelaLancador janela(quiral::PastaInstalacao::raiz().toStdString());
    // The outcome is asked for before the event loop runs, so most outcomes end the process here
    // with an exit code and no window shown.
    switch (janela.desfecho()) {
        case lancador::Desfecho::iniciado: return 0;
        case lancador::Desfecho::interrompido: return lancador::JanelaLancador::codigo_saida_sinal();
        case lancador::Desfecho::falha_migracao: break;
        case lancador::Desfecho::sem_conexao:
        case lancador::Desfecho::falha_inicio: return 1;
    }
    // Reached only after a failed migration: the window stays, minimised, and exec() keeps the
    // process alive.
    janela.showMinimized();
    return app.exec();
}
