// "Registro de Exclusão de Cheque" (F_REGEXCLUSAO): cancels a drawer's returned-cheque
// registrations at the bureau by document and marks the chosen local copy cancelled. The
// document is cleared after every answer, accepted or not.
#pragma once

#include "registro/telas/exclusao/TelaExclusao.h"

#include <memory>

namespace registro {

namespace Ui { class TF_REGEXCLUSAO; }

class TF_REGEXCLUSAO : public TelaExclusao {
    Q_OBJECT
public:
    explicit TF_REGEXCLUSAO(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_REGEXCLUSAO() override;

protected:
    PedidoExclusao Prepara() override;
    void Apos_desfecho(DesfechoRegistro::Fim fim) override;

private:
    std::unique_ptr<Ui::TF_REGEXCLUSAO> ui_;
};

}  // namespace registro
