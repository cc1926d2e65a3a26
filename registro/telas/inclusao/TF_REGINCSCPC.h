// "Registro de Inclusão PEFIN" (instance F_REGINCSCPC): an unpaid debt registered with the
// bureau's PEFIN register (RegistroSPC) and copied to REGISTRO once accepted.
#pragma once

#include "registro/telas/inclusao/TelaInclusao.h"

#include <memory>

namespace registro {

namespace Ui { class TF_REGINCSCPC; }

class TF_REGINCSCPC : public TelaInclusao {
    Q_OBJECT
public:
    explicit TF_REGINCSCPC(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_REGINCSCPC() override;

private:
    std::unique_ptr<Ui::TF_REGINCSCPC> ui_;
};

}  // namespace registro
