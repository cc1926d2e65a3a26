// quiralctl: the administrator's command-line tool (create an installation, migrate, ...).
#include "quiralctl/Comandos.h"
#include "quiralctl/MensagemConsole.h"
#include "shell/comum/Mensagem.h"
#include "shell/comum/TraducaoQt.h"

#include <QGuiApplication>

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
    // A graphical application (off screen) from the start: reports and the first start's image
    // draw with fonts, and Qt's own texts (file errors among them) come out in Portuguese.
    // Qt gets the program name only: the command's own arguments are not Qt's to take.
    int argc_qt = 1;
    QGuiApplication aplicacao(argc_qt, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quiralctl"));
    quiral::carrega_traducao_qt(aplicacao);
    quiral::Mensagem::instala(std::make_unique<quiralctl::MensagemConsole>(std::cerr));

    std::error_code ec;
    auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) programa = std::filesystem::absolute(argv[0]);
    return quiralctl::despacha({argv + 1, argv + argc}, std::cin, std::cout, std::cerr,
                               programa.parent_path());
}
