// quiralctl: the administrator's command-line tool (create an installation, migrate, ...).
#include "quiralctl/Comandos.h"
#include "quiralctl/MensagemConsole.h"
#include "shell/comum/Mensagem.h"

#include <QCoreApplication>

#include <iostream>

namespace {

// Qt's own notices (e.g. about XDG_RUNTIME_DIR when drawing off screen) are not the
// administrator's business; real failures still reach standard error.
void filtra_avisos_qt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    // Never a window: pictures are drawn off screen and message boxes go to the terminal.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QUIRAL_DEPURA")) qInstallMessageHandler(filtra_avisos_qt);
    QCoreApplication::setApplicationName(QStringLiteral("quiralctl"));
    quiral::Mensagem::instala(std::make_unique<quiralctl::MensagemConsole>(std::cerr));

    std::error_code ec;
    auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) programa = std::filesystem::absolute(argv[0]);
    return quiralctl::despacha({argv + 1, argv + argc}, std::cin, std::cout, std::cerr,
                               programa.parent_path());
}
