// Cheque consultation (instance F_CONSULTA2): one cheque by its CMC-7 line, read or typed, or
// its bank fields, for the products 2 and 3 and the parametrised consultation.
#pragma once

#include "consulta/telas/EntradaCheque.h"
#include "consulta/telas/TelaConsulta.h"

#include <memory>

namespace consulta {

class TF_CONSULTA2 : public consulta::TelaConsulta {
    Q_OBJECT
public:
    explicit TF_CONSULTA2(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_CONSULTA2() override;

    const consulta::RegistroCheque& tb_tmpconsulta() const { return entrada_->tb_tmpconsulta; }

    // Double-click on the CMC-7 label: reader edit <-> typed-line edit.
    void lb_codigoDblClick() { entrada_->lb_codigoDblClick(); }

protected:
    std::optional<consulta::Recusa> Verifica_campos() override;
    bool Descricao_antes_da_pergunta() const override { return true; }
    consulta::Envio Envio_consulta() override;
    consulta::LinhaJornal Linha_jornal() const override;
    void Limpa_registro() override { entrada_->tb_tmpconsulta.limpa(); }
    bool Enter_consulta(consulta::CampoEntrada foco) const override;

private:
    EntradaCheque* entrada_;
};

}  // namespace consulta
