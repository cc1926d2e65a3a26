// quiral-aviso: one error box, for the desktop start script, which has no terminal to write to.
// Usage: quiral-aviso TITLE TEXT
#include "shell/comum/Mensagem.h"
#include "shell/comum/MensagemQt.h"
#include "shell/comum/TraducaoQt.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("uso: quiral-aviso TÍTULO TEXTO\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiral"));
    quiral::carrega_traducao_qt(app);
    quiral::MensagemQt::torna_padrao();
    quiral::Mensagem::erro(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return 0;
}
