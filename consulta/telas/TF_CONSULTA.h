// Single consultation (instance F_CONSULTA): one document, optionally a phone and, for Info
// Auto, a plate, for the products 1, 4, 5, 6, 7 and 8.
#pragma once

#include "consulta/telas/EntradaDocumento.h"
#include "consulta/telas/TelaConsulta.h"

#include <memory>

namespace consulta {

class TF_CONSULTA : public consulta::TelaConsulta {
    Q_OBJECT
public:
    explicit TF_CONSULTA(const nucleo::ContextoTela& contexto, QWidget* pai = nullptr);
    ~TF_CONSULTA() override;

    const consulta::RegistroDocumento& tb_tmpconsulta() const { return entrada_.tb_tmpconsulta; }

protected:
    std::optional<consulta::Recusa> Verifica_campos() override;
    consulta::Envio Envio_consulta() override;
    consulta::LinhaJornal Linha_jornal() const override;
    void Limpa_registro() override { entrada_.tb_tmpconsulta.limpa(); }
    bool Enter_consulta(consulta::CampoEntrada foco) const override;

private:
    EntradaDocumento entrada_;
};

}  // namespace consulta
