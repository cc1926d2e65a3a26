// The cheque entry of the single and the batch cheque screens: the form on the screen's entry
// panel, its record (tb_tmpconsulta), the edits bound to it, and the CMC-7 label whose double
// click switches between the reader edit and the typed-line edit lying in the same place.
#pragma once

#include "consulta/entrada/RegistroCheque.h"

#include <QObject>

#include <functional>
#include <memory>

class QFrame;
class QWidget;

namespace quiral { class Relogio; }

namespace consulta {

namespace Ui { class TF_CONSULTA2; }
class LigacaoCampos;

class EntradaCheque : public QObject {
public:
    EntradaCheque(QWidget* tela, QFrame* painel, std::function<QString()> produto, const quiral::Relogio& relogio);
    ~EntradaCheque() override;

    RegistroCheque tb_tmpconsulta;
    LigacaoCampos* campos() const { return campos_; }
    // Enter on the phone edit starts the screen's action when every required edit shows text.
    bool Enter_acao(CampoEntrada foco) const;
    // Double-click on the CMC-7 label: reader edit <-> typed-line edit.
    void lb_codigoDblClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* tela_;
    std::unique_ptr<Ui::TF_CONSULTA2> ui_;
    LigacaoCampos* campos_;
};

}  // namespace consulta
