#include "relatorios/VisualizaRelatorio.h"

#include "relatorios/DesenhoRelatorio.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <memory>

namespace relatorios {

void imprime(const DocumentoPosto& documento, QPrinter& impressora) {
    impressora.setFullPage(true);
    impressora.setDocName(documento.titulo);
    prepara_dispositivo(impressora, documento);
    QPainter pintor;
    if (!pintor.begin(&impressora)) return;   // the print service refused; Qt has reported it
    desenha(documento, pintor, impressora);
    pintor.end();
}

QPrintPreviewDialog* cria_visualizacao(const DocumentoPosto& documento, QWidget* pai) {
    auto impressora = std::make_shared<QPrinter>(QPrinter::HighResolution);
    impressora->setFullPage(true);
    prepara_dispositivo(*impressora, documento);
    auto* dialogo = new QPrintPreviewDialog(impressora.get(), pai);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(documento.titulo);
    // The dialog keeps the printer alive and a copy of the pages it repaints from.
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
                     [impressora, documento](QPrinter* p) { imprime(documento, *p); });
    return dialogo;
}

void Visualiza_relatorio(const DocumentoPosto& documento, QWidget* pai) {
    QPrintPreviewDialog* dialogo = cria_visualizacao(documento, pai);
    // The whole screen, also where no window manager carries out "maximized".
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
        dialogo->setGeometry(tela->availableGeometry());
    dialogo->setWindowState(dialogo->windowState() | Qt::WindowMaximized);
    dialogo->exec();
}

}  // namespace relatorios
