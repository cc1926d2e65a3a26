#include "consulta/telas/TF_CONSULTA.h"

#include "consulta/entrada/DescricaoProdutos.h"
#include "consulta/motor/EnvioRegistro.h"

#include "shell/nucleo/DM_global.h"
#include "shell/nucleo/Produtos.h"
#include "shell/nucleo/RegistroTelas.h"

namespace consulta {

TF_CONSULTA::TF_CONSULTA(const nucleo::ContextoTela& contexto, QWidget* pai)
    : TelaConsulta(contexto, pai, produtos_documento),
      entrada_(this, pa_entrada(), [this] { return QString::fromStdString(estado().v_produto); }) {
    setObjectName(QStringLiteral("F_CONSULTA"));
    Prepara(entrada_.campos());
}

TF_CONSULTA::~TF_CONSULTA() = default;

std::optional<Recusa> TF_CONSULTA::Verifica_campos() {
    return consulta::Verifica_campos(entrada_.tb_tmpconsulta, QString::fromStdString(estado().v_produto));
}

Envio TF_CONSULTA::Envio_consulta() {
    const auto& e = estado();
    return Envio_documento({e.v_host, e.v_porta, e.v_produto, e.v_usuario, e.v_senha}, windowTitle(), entrada_.tb_tmpconsulta);
}

LinhaJornal TF_CONSULTA::Linha_jornal() const { return Jornal_documento(entrada_.tb_tmpconsulta); }

bool TF_CONSULTA::Enter_consulta(CampoEntrada foco) const { return entrada_.Enter_acao(foco); }

namespace {
const bool registrada = nucleo::RegistroTelas::registra(nucleo::F_CONSULTA, {[](const nucleo::ContextoTela& c, QWidget* pai) { return new TF_CONSULTA(c, pai); }});
}  // namespace

}  // namespace consulta
