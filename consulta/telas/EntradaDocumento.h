// The document entry of the single and the batch document screens: the form on the screen's
// entry panel, its record (tb_tmpconsulta) and the edits bound to it.
#pragma once

#include "consulta/entrada/RegistroDocumento.h"

#include <functional>
#include <memory>

class QFrame;
class QWidget;

namespace consulta {

namespace Ui { class TF_CONSULTA; }
class LigacaoCampos;

class EntradaDocumento {
public:
    // `produto`: the screen's own product when a value is stored (product "6" takes only CNPJs).
    EntradaDocumento(QWidget* tela, QFrame* painel, std::function<QString()> produto);
    ~EntradaDocumento();

    RegistroDocumento tb_tmpconsulta;
    LigacaoCampos* campos() const { return campos_; }
    // Enter on `foco` starts the screen's action: on UF with the plate shown, otherwise on the
    // phone, and only when the CPF/CNPJ edit shows text.
    bool Enter_acao(CampoEntrada foco) const;

private:
    QWidget* tela_;
    std::unique_ptr<Ui::TF_CONSULTA> ui_;
    LigacaoCampos* campos_;
};

}  // namespace consulta
