// Single consultation (instance F_CONSULTA): one document, optionally a phone and, for Info
// Auto, a plate, for the products 1, 4, 5, 6, 7 and 8.
#pragma once

#include "consulta/entrada/RegistroDocumento.h"
#include "consulta/telas/TelaConsulta.h"

#include <memory>

namespace consulta {

namespace Ui { class TF_CONSULTA; }

class TF_CONSULTA : public consulta::TelaConsulta {
    Q_OBJECT
public:
    explicit TF_CONSULTA(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_CONSULTA() override;

    const consulta::RegistroDocumento& tb_tmpconsulta() const { return tb_tmpconsulta_; }

protected:
    std::optional<consulta::Recusa> Verifica_campos() override;
    consulta::Envio Envio_consulta() override;
    consulta::LinhaJornal Linha_jornal() const override;
    void Limpa_registro() override { tb_tmpconsulta_.limpa(); }
    bool Enter_consulta(consulta::CampoEntrada foco) const override;

private:
    std::unique_ptr<Ui::TF_CONSULTA> ui_;
    consulta::RegistroDocumento tb_tmpconsulta_;
};

}  // namespace consulta
