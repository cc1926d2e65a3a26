// "Registro de Inclusão de Cheque" (instance F_REGINCLUSAO): a returned cheque registered with
// the bureau (RegistroCheque) and copied to REGISTRO once accepted.
#pragma once

#include "registro/telas/inclusao/TelaInclusao.h"

#include <memory>

namespace registro {

namespace Ui { class TF_REGINCLUSAO; }

class TF_REGINCLUSAO : public TelaInclusao {
    Q_OBJECT
public:
    explicit TF_REGINCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_REGINCLUSAO() override;

private:
    std::unique_ptr<Ui::TF_REGINCLUSAO> ui_;
};

}  // namespace registro
