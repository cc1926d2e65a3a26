// quiralctl: the administrator's command-line tool (create an installation, migrate, ...).
#include "Comandos.h"
#include "MensagemConsole.h"
#include "shell/comum/Mensagem.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    // Never a window: pictures are drawn off screen and message boxes go to the terminal.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("quiralctl"));
    quiral::Mensagem::instala(std::make_unique<quiralctl::MensagemConsole>(std::cerr));

    std::error_code ec;
    auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) programa = std::filesystem::absolute(argv[0]);
    return quiralctl::despacha({argv + 1, argv + argc}, std::cin, std::cout, std::cerr,
                               programa.parent_path());
}
