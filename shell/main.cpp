// Zelvo: the main program. Data module first, then the main window, which connects, signs the
// operator on and sets up its menus; a refused start ends here.
#include <QApplication>
#include <QScreen>

#include "shell/principal/TF_PRINCIPAL.h"
#include "shell/comum/FronteiraErro.h"
#include "shell/comum/DiarioEventos.h"
#include "shell/comum/MensagemQt.h"
#include "shell/comum/PastaInstalacao.h"
#include "shell/comum/TraducaoQt.h"
#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/LigacaoBureau.h"
#include "shell/nucleo/MedicaoPartida.h"

using nucleo::TDM_global;
using nucleo::Carrega_ligacao_bureau;
namespace MedicaoPartida = nucleo::MedicaoPartida;
using principal::TF_PRINCIPAL;

int main(int argc, char** argv) {
    MedicaoPartida::inicia();
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiral"));
    quiral::carrega_traducao_qt(aplicacao);
    quiral::MensagemQt::torna_padrao();
    quiral::DiarioEventos::abre(quiral::PastaInstalacao::raiz().toStdString(), "Zelvo");

    TDM_global DM(quiral::PastaInstalacao::raiz().toStdString());
    if (!Carrega_ligacao_bureau(DM)) return 1;
    TF_PRINCIPAL F_PRINCIPAL(DM);
    // A database error on the way up (a damaged PARAM, say) is shown, not a crash.
    bool iniciado = false;
    quiral::executa_acao(nullptr, [&] { iniciado = F_PRINCIPAL.Inicia(); });
    if (!iniciado) return MedicaoPartida::ativa() ? 0 : 1;
    // Without a window manager "maximised" means nothing: take the screen's size as well.
    if (const QScreen* tela = F_PRINCIPAL.screen()) F_PRINCIPAL.setGeometry(tela->availableGeometry());
    F_PRINCIPAL.showMaximized();
    return QApplication::exec();
}
