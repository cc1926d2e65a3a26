#include "shell/comum/FronteiraErro.h"

#include "shell/comum/MensagemRoteiro.h"

#include <QWidget>

namespace quiral {

void recusa(QWidget* campo, const QString& texto) {
    if (campo) campo->setFocus(Qt::OtherFocusReason);
    throw Erro(texto);
}

bool executa_acao(QWidget* tela, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const CaixaInesperada&) {
        throw;  // a test script mismatch must reach the test, not become a box
    } catch (const std::exception& e) {
        mostra_erro_padrao(e, tela);
    }
    return false;
}

}  // namespace quiral
