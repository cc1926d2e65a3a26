// "Registro de Exclusão PEFIN" (F_REGEXCSCPC): cancels a debtor's PEFIN registrations at the
// bureau by document, name and birth date, and marks the chosen local copy cancelled. The form
// is emptied when the bureau accepts and kept for correction when it refuses.
#pragma once

#include "registro/telas/exclusao/TelaExclusao.h"

#include <memory>
#include <optional>

namespace registro {

namespace Ui { class TF_REGEXCSCPC; }

class TF_REGEXCSCPC : public TelaExclusao {
    Q_OBJECT
public:
    explicit TF_REGEXCSCPC(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_REGEXCSCPC() override;

protected:
    PedidoExclusao Prepara() override;
    void Apos_desfecho(DesfechoRegistro::Fim fim) override;

private:
    // The masked birth date: nothing when left empty; a date that does not exist is refused.
    std::optional<QDate> Nascimento();
    void Limpa();

    std::unique_ptr<Ui::TF_REGEXCSCPC> ui_;
};

}  // namespace registro
